# One warnings policy for every target of the project.
option(DOUBLEDROP_WERROR "Treat compiler warnings as errors" ON)
option(DOUBLEDROP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(doubledrop_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
        -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align)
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

# doubledrop_test(target sources... [LABELS label...]): threaded code's tests carry the label
# tsan, which CI also runs under ThreadSanitizer.
function(doubledrop_test target)
    cmake_parse_arguments(PARSE_ARGV 1 TEST "" "" "LABELS")
    add_executable(${target} ${TEST_UNPARSED_ARGUMENTS})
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
    set(labels)
    if(TEST_LABELS)
        set(labels LABELS "${TEST_LABELS}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES ${labels}
                   ENVIRONMENT "DOUBLEDROP_SOURCE_DIR=${PROJECT_SOURCE_DIR};DOUBLEDROP_ASSETS_DIR=${DOUBLEDROP_BUILD_ASSETS}")
endfunction()
