#pragma once

#include "platform/render/gl/GlApi.h"
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// A linked vertex + fragment program. Shader sources are ours, so a compile error is a bug:
// it throws with the driver's log.
class GlProgram {
public:
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);

    std::uint64_t context_ = 0;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};
