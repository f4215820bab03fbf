# Sanitizer builds. Each is a build folder of its own (`make test SANITIZE=1`, `make tsan`):
# ThreadSanitizer cannot be combined with AddressSanitizer.
option(DOUBLEDROP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DOUBLEDROP_TSAN "Build with ThreadSanitizer (the tests labelled tsan)" OFF)
# The -fsanitize= list of the SANITIZE build; append checks here. float-cast-overflow is not part
# of GCC's "undefined": a float too large for its integer type is undefined too, and numbers read
# from files reach such conversions.
set(DOUBLEDROP_SANITIZERS address,undefined,float-cast-overflow)
option(DOUBLEDROP_FUZZ "Build the libFuzzer targets (clang only; make fuzz)" OFF)

if(DOUBLEDROP_SANITIZE AND DOUBLEDROP_TSAN)
    message(FATAL_ERROR "DOUBLEDROP_SANITIZE and DOUBLEDROP_TSAN cannot be used together")
endif()
if(DOUBLEDROP_SANITIZE OR DOUBLEDROP_TSAN)
    # These builds exist to run the tests. -O1 and line tables (-g1) build in half the time of
    # -O2 -g under the sanitizers, and line tables are all that their reports' stack traces need.
    # (Given after the build type's flags, so they win.)
    add_compile_options(-O1 -g1)
endif()
if(DOUBLEDROP_SANITIZE)
    add_compile_options(-fsanitize=${DOUBLEDROP_SANITIZERS} -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=${DOUBLEDROP_SANITIZERS})
endif()
# The fuzz configuration: clang, every library instrumented for libFuzzer and checked by
# AddressSanitizer and UndefinedBehaviorSanitizer (clang's "undefined" has float-cast-overflow).
if(DOUBLEDROP_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "DOUBLEDROP_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
    endif()
    if(DOUBLEDROP_SANITIZE OR DOUBLEDROP_TSAN)
        message(FATAL_ERROR "DOUBLEDROP_FUZZ brings its own sanitizers")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(DOUBLEDROP_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
