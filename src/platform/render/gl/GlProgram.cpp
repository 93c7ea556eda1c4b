/*
 * Builds a GL program from two shader texts and sets its uniforms by name. The constructor
 * compiles both stages, links them and throws if a step fails, so a constructed object holds a
 * linked program. Set finds the uniform through a cache of locations and writes to whichever
 * program is current, so Use must come first.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlContext.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace {

GLuint Compile(GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    // GL joins the two texts into one source. Length -1 marks the prologue as null-terminated; the
    // view's length is passed because a string_view need not end in a null.
    const char* texts[] = {kShaderPrologue, source.data()};
    const GLint lengths[] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, texts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compile failed: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource)
    : context_(GlContext::Current()) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are just marked for deletion here and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
}

GlProgram::~GlProgram() {
    // In another context the same id could belong to a different program.
    if (context_ == GlContext::Current()) glDeleteProgram(program_);
}

void GlProgram::Use() const { glUseProgram(program_); }

// Asks the driver once per name. An unknown name yields -1, which is cached too, and glUniform
// calls silently ignore that location.
GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it == locations_.end()) {
        it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    }
    return it->second;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
