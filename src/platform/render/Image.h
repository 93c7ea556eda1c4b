#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// RGBA8 pixels, top row first (the order PNG files and screenshots use).
class Image {
public:
    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});
    // rgba must hold width * height * 4 bytes.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    // Missing or undecodable files return nothing and set error to a message naming the path.
    static std::optional<Image> LoadPng(const std::string& path, std::string& error);
    // Keeps the alpha channel. False with error set when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // x from the left, y from the top.
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 rgba);
    const std::vector<std::uint8_t>& pixels() const { return rgba_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};
