# One warnings policy for every target of the project, with GCC and with clang.
option(DOUBLEDROP_WERROR "Treat compiler warnings as errors" ON)

set(DOUBLEDROP_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align)
# Locals that hide locals. GCC only: clang has no form of -Wshadow limited to locals (its
# -Wshadow also flags parameters named like the members they set), and the GCC builds check it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND DOUBLEDROP_WARNINGS -Wshadow=local)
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

# doubledrop_test(<target> <sources>... [LABELS <label>...])
# A GoogleTest program whose tests CTest runs one by one. LABELS go on every test of it; tests of
# threaded code carry `tsan`, and the ThreadSanitizer build (`make tsan`) builds and runs just
# those.
function(doubledrop_test target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LABELS")
    add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
    doubledrop_warnings(${target})
    target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
    if(DOUBLEDROP_SANITIZE OR DOUBLEDROP_TSAN)
        target_sources(${target} PRIVATE
            ${PROJECT_SOURCE_DIR}/tests/support/SanitizerSuppressions.cpp)
    endif()
    # Tests read the generated art; make sure it exists before they run.
    add_dependencies(${target} game_assets)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} PRIVATE
        DOUBLEDROP_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DOUBLEDROP_TEST_ASSETS_DIR="${DOUBLEDROP_BUILD_ASSETS}")
    # One variable per property: gtest_discover_tests (CMake 3.25) splits a list value such as
    # "A=1;B=2" into separate property arguments, which garbles every property after it.
    set(properties ENVIRONMENT "DOUBLEDROP_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        ENVIRONMENT_MODIFICATION "DOUBLEDROP_ASSETS_DIR=set:${DOUBLEDROP_BUILD_ASSETS}")
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    if("tsan" IN_LIST ARG_LABELS)
        doubledrop_tsan_program(${target})
    endif()
endfunction()

# A test program with tests labelled tsan that was not made by doubledrop_test (e.g. add_test
# with set_tests_properties(... LABELS tsan)): the ThreadSanitizer build must build it too.
function(doubledrop_tsan_program target)
    set_property(GLOBAL APPEND PROPERTY DOUBLEDROP_TSAN_PROGRAMS ${target})
endfunction()

# The target `tsan_tests` builds every program with tests labelled tsan, and nothing else.
function(doubledrop_finish_tsan_tests)
    get_property(programs GLOBAL PROPERTY DOUBLEDROP_TSAN_PROGRAMS)
    add_custom_target(tsan_tests)
    if(programs)
        add_dependencies(tsan_tests ${programs})
    endif()
endfunction()
