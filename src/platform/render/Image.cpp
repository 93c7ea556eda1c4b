/*
 * Holds RGBA pixels in one flat byte array and moves them to and from PNG files. Loading and
 * writing both go through memory, with File doing the disk access, and report trouble through the
 * error text, while mismatched pixel data passed to the constructor throws. At and Set share the
 * same offset arithmetic, four bytes a pixel with rows packed end to end.
 */
#include "platform/render/Image.h"

#include "platform/storage/File.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <stdexcept>

Image::Image(int width, int height, glm::u8vec4 fill)
    : width_(width), height_(height), rgba_(static_cast<std::size_t>(width) * height * 4) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = fill.r;
        rgba_[i + 1] = fill.g;
        rgba_[i + 2] = fill.b;
        rgba_[i + 3] = fill.a;
    }
}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Tests rgba_ because the parameter has already been moved from. Negative sides are refused
    // first, since casting them to an unsigned size would wrap.
    if (width < 0 || height < 0 || rgba_.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::invalid_argument("Image: pixel data does not match " + std::to_string(width) + " x " +
                                    std::to_string(height));
    }
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string& error) {
    const File::ReadResult read = File::Read(path);
    if (read.status != File::ReadResult::Status::Read) {
        error = path + (read.status == File::ReadResult::Status::Missing ? ": file not found" : ": " + read.reason);
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the size of the copy below counts
    // on.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(read.text.data()),
                                          static_cast<int>(read.text.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = path + ": not a readable PNG image (" + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return Image(width, height, std::move(rgba));
}

bool Image::WritePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = path + ": cannot write an empty image";
        return false;
    }
    std::vector<uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // Rows are width * 4 bytes apart. The file is touched only once encoding has succeeded.
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, rgba_.data(), width_ * 4) == 0 ||
        !File::WriteAllBytes(path, png)) {
        error = path + ": could not write PNG file";
        return false;
    }
    return true;
}

glm::u8vec4 Image::At(int x, int y) const {
    // At width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92. Coordinates must lie inside the
    // image.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 rgba) {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    rgba_[i] = rgba.r;
    rgba_[i + 1] = rgba.g;
    rgba_[i + 2] = rgba.b;
    rgba_[i + 3] = rgba.a;
}
