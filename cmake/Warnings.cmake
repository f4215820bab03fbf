# One warnings policy for every target of the project.
option(DOUBLEDROP_WERROR "Treat compiler warnings as errors" ON)
option(DOUBLEDROP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(DOUBLEDROP_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Locals that hide locals; GCC's -Wshadow would also flag every parameter named like a member.
    list(APPEND DOUBLEDROP_WARNINGS -Wshadow=local)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang's nearest to -Wshadow=local: locals hiding locals, not members or globals.
    list(APPEND DOUBLEDROP_WARNINGS -Wshadow-uncaptured-local)
endif()

function(doubledrop_warnings target)
    target_compile_options(${target} PRIVATE ${DOUBLEDROP_WARNINGS})
    if(DOUBLEDROP_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Libraries of the engine and the game: warnings, C++20, the shared include root.
function(doubledrop_library target)
    add_library(${target} STATIC ${ARGN})
    doubledrop_warnings(${target})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(doubledrop_test target)
    add_executable(${target} ${ARGN})
    doubledrop_warnings(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
    # Tests read the generated art; make sure it exists before they run.
    if(TARGET game_assets)
        add_dependencies(${target} game_assets)
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE
        DOUBLEDROP_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DOUBLEDROP_TEST_ASSETS_DIR="${DOUBLEDROP_BUILD_ASSETS}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "DOUBLEDROP_SOURCE_DIR=${PROJECT_SOURCE_DIR};DOUBLEDROP_ASSETS_DIR=${DOUBLEDROP_BUILD_ASSETS}")
endfunction()
