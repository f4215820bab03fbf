// A linked GL program and the locations of its uniforms.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::gl {

class ShaderProgram {
public:
    // Compiles and links; null (and one log line with the compiler's words) on failure.
    static std::unique_ptr<ShaderProgram> Create(const std::string& name, const char* vertex,
                                                 const char* fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not have (the compiler may drop unused ones).
    GLint Uniform(const char* name);

private:
    explicit ShaderProgram(GLuint program) : m_program(program) {}

    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};

}  // namespace engine::gl
