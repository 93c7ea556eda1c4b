#pragma once

#include <SDL.h>

class GlFramebuffer;
class GlMesh;
class GlTexture;
class Mesh;
class RenderDevice;
class RenderTarget;
class Texture;

// The GPU side of the renderer's public types, for the renderer's own .cpp files and the input
// layer (which needs the SDL window). Game code never includes this.
struct GlAccess {
    static SDL_Window* Window(const RenderDevice& device);
    static const GlFramebuffer& Framebuffer(const RenderTarget& target);
    // Uploads on first use and again after the device that held the upload has gone.
    static const GlMesh& Upload(const Mesh& mesh);
    static const GlTexture& Upload(const Texture& texture);
};
