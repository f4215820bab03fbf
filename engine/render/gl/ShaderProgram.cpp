/*
 * Compiles a vertex and a fragment stage, links them into one GL program and looks up its
 * uniforms. Create sends both stages through Compile, which logs the driver's message and returns
 * 0 on failure, so a null result has already been logged. Uniform remembers what it looked up;
 * that stays valid because a program is linked once, before its object exists.
 */
#include "engine/render/gl/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCheck.h"

namespace engine::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte: with an empty log the driver writes nothing and data() still gives
    // a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    // Drivers separate messages with newlines; spaces keep the whole report on one log line.
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(stage);
    GL_CALL(glShaderSource(shader, 1, &source, nullptr));
    GL_CALL(glCompileShader(shader));
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error("Render: the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const std::string& name, const char* vertex,
                                                     const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    // A failed vertex stage skips the fragment stage, so one Create logs at most one failure.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    GL_CALL(glAttachShader(program, vs));
    GL_CALL(glAttachShader(program, fs));
    GL_CALL(glLinkProgram(program));
    // Attached shaders are only marked here and go away with the program, so the failure path
    // below has just the program to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Render: the " + name + " shader does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(m_program);
}

void ShaderProgram::Use() const {
    GL_CALL(glUseProgram(m_program));
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    // A location of -1 is remembered too; glUniform calls silently ignore it.
    const GLint location = glGetUniformLocation(m_program, name);
    m_uniforms.emplace(name, location);
    return location;
}

}  // namespace engine::gl
