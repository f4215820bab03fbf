/*
 * Empties GL's pending errors into the log, each with its name, its hex code and the call it was
 * noticed after.
 */
#include "engine/render/gl/GlCheck.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown";
    }
}

}  // namespace

// With a file given, the place is added to `what`, as in "glDrawArrays(...) (Pass.cpp:12)";
// without one, `what` stands alone.
bool CheckErrors(const char* what, const char* file, int line) {
    bool clean = true;
    // A lost context keeps reporting; a bounded loop cannot hang the frame.
    for (int i = 0; i < 8; ++i) {
        // Each call returns one recorded error and clears it, so several calls may be needed to
        // reach GL_NO_ERROR.
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        clean = false;
        std::string where = what;
        if (file) where += std::string(" (") + file + ":" + std::to_string(line) + ")";
        // "0x" and at most eight hex digits for a 32-bit code, plus the terminator, need 11 bytes.
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::Error(std::string("Render: GL error ") + ErrorName(error) + " " + code + " after " +
                   where);
    }
    return clean;
}

}  // namespace engine::gl
