/*
 * Reads a framebuffer into an image, flipping the rows because OpenGL starts at the bottom and the
 * image at the top. The framebuffer stays bound for reading afterwards.
 */
#include "platform/render/gl/GlPixels.h"

#include <vector>

Image ReadFramebufferPixels(GLuint framebuffer, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // For a height of 3, output row 0 comes from row 2.
        const auto* source = bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy(source, source + row, topDown.data() + static_cast<std::size_t>(y) * row);
    }
    return Image(width, height, std::move(topDown));
}
