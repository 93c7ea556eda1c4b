#pragma once

#include "platform/render/Billboard.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Fog.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderCamera.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer2D.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

class GlProgram;
class GlQuadBatch;
class RenderDevice;
class RenderTarget;
class Texture;

// Forward renderer. Between BeginFrame and EndFrame, draws are only queued; EndFrame draws the
// opaque meshes grouped by material, then the particles, then the interface layer.
// Everything queued must stay alive until EndFrame.
class Renderer {
public:
    explicit Renderer(RenderDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // target null draws to the window. The clear colour's alpha stays where nothing is drawn.
    void BeginFrame(RenderTarget* target, const glm::vec4& clearColor);
    void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model);
    void DrawBillboards(std::span<const Billboard> billboards);
    Renderer2D& overlay() { return overlay_; }
    void EndFrame(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                  const Fog& fog);

    const RenderStats& stats() const { return stats_; }

private:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
    };

    void DrawTranslucent(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                         const Fog& fog);
    void SetLitUniforms(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                        const Fog& fog);
    void DrawOpaque(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                    const Fog& fog);
    void DrawParticles(const RenderCamera& camera);
    void DrawOverlay(int width, int height);

    RenderDevice& device_;
    std::unique_ptr<GlProgram> litProgram_;
    std::unique_ptr<GlQuadBatch> quads_;
    std::unique_ptr<Texture> white_;
    std::unique_ptr<Texture> particle_;
    RenderTarget* target_ = nullptr;
    glm::vec4 clearColor_{0.0f};
    std::vector<MeshDraw> draws_;
    // Materials with alpha below 1, blended over the opaque scene far to near.
    std::vector<MeshDraw> translucent_;
    std::vector<Billboard> billboards_;
    Renderer2D overlay_;
    RenderStats stats_;
};
