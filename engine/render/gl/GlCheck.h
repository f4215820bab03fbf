// GL error checks. Debug and sanitizer builds check after every wrapped call, naming it; other
// builds check once a frame (Renderer), which costs nothing measurable and still tells that
// something went wrong.
#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// Logs one line for each pending GL error ("Render: GL error ... after <what>"); false if any.
bool CheckErrors(const char* what, const char* file = nullptr, int line = 0);

}  // namespace engine::gl

#if DOUBLEDROP_GL_CHECKS
#define GL_CALL(call)                                         \
    do {                                                      \
        call;                                                 \
        ::engine::gl::CheckErrors(#call, __FILE__, __LINE__); \
    } while (0)
#else
#define GL_CALL(call) \
    do {              \
        call;         \
    } while (0)
#endif
