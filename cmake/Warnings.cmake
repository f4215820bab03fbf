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

# doubledrop_test(target [LABELS label] sources...): a GoogleTest program whose tests CTest
# discovers; threaded code's tests carry the label tsan (CI runs them under ThreadSanitizer).
function(doubledrop_test target)
    cmake_parse_arguments(PARSE_ARGV 1 T "" "LABELS" "")
    add_executable(${target} ${T_UNPARSED_ARGUMENTS})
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
    set(environment "DOUBLEDROP_SOURCE_DIR=${PROJECT_SOURCE_DIR};DOUBLEDROP_ASSETS_DIR=${DOUBLEDROP_BUILD_ASSETS}")
    if(T_LABELS)
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
            PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${environment}")
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "${environment}")
    endif()
endfunction()
