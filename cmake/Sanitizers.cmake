# Sanitizer builds. Each is a build folder of its own (`make test SANITIZE=1`, `make tsan`):
# ThreadSanitizer cannot be combined with AddressSanitizer.
option(DOUBLEDROP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DOUBLEDROP_TSAN "Build with ThreadSanitizer (the tests labelled tsan)" OFF)
# The -fsanitize= list of the SANITIZE build; append checks here.
set(DOUBLEDROP_SANITIZERS address,undefined)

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
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${DOUBLEDROP_SANITIZERS})
endif()
if(DOUBLEDROP_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
