/*
 * Copies an image into a GL texture with its rows reversed, and ties the texture to the context
 * that was current at construction. Once another context is current the texture counts as stale,
 * and the destructor leaves its name alone.
 */
#include "platform/render/gl/GlTexture.h"

#include "platform/render/Image.h"
#include "platform/render/gl/GlContext.h"

#include <vector>

GlTexture::GlTexture(const Image& image) : context_(GlContext::Current()) {
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    std::vector<std::uint8_t> flipped(image.pixels().size());
    for (int y = 0; y < image.height(); ++y) {
        // With a height of 3, row 0 of the copy comes from source row 2.
        const auto* source = image.pixels().data() + static_cast<std::size_t>(image.height() - 1 - y) * row;
        std::copy(source, source + row, flipped.data() + static_cast<std::size_t>(y) * row);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTexture::~GlTexture() {
    if (!stale()) glDeleteTextures(1, &texture_);
}

bool GlTexture::stale() const { return context_ != GlContext::Current(); }

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}
