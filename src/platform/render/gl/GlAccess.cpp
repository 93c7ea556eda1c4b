/*
 * Reaches the private GL side of the public types and creates uploads on demand. Both Upload
 * functions store the GPU copy in the mesh or texture itself, and rebuild it when its context is
 * no longer current. A returned reference is valid until that copy is replaced or its owner
 * destroyed.
 */
#include "platform/render/gl/GlAccess.h"

#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/gl/RenderDeviceNative.h"

SDL_Window* GlAccess::Window(const RenderDevice& device) { return device.native_->window; }

const GlFramebuffer& GlAccess::Framebuffer(const RenderTarget& target) { return *target.framebuffer_; }

const GlMesh& GlAccess::Upload(const Mesh& mesh) {
    if (!mesh.gpu_ || mesh.gpu_->stale()) mesh.gpu_ = std::make_unique<GlMesh>(mesh);
    return *mesh.gpu_;
}

const GlTexture& GlAccess::Upload(const Texture& texture) {
    if (!texture.gpu_ || texture.gpu_->stale()) texture.gpu_ = std::make_unique<GlTexture>(texture.image());
    return *texture.gpu_;
}
