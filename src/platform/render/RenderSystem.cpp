/*
 * Turns the current scene into a finished frame. DrawFrame finds the main camera, queues meshes
 * and particles between the renderer's BeginFrame and EndFrame, runs the overlay passes, and
 * presents the window. Light, ambient colour and fog are looked up afresh for each EndFrame, so
 * changes to them need no notification. Overlay passes sit in a list under tokens; removal blanks
 * an entry, and DrawFrame erases it after its loop over the passes.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/Find.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawnPoses.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace {

// What a renderer without a material is drawn with: plain white, so the mistake shows.
const Material kPlainMaterial;
const glm::vec4 kNoCameraClearColor{0.0f, 0.0f, 0.0f, 1.0f};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The first enabled light found is used and any others are ignored. Without one the light is black
// with zero intensity, but its direction still has unit length.
DirectionalLight SceneLight() {
    for (const Light* light : FindComponents<Light>())
        if (light->enabled()) return {light->transform().forward(), Rgb(light->color), light->intensity};
    return {{0.0f, -1.0f, 0.0f}, glm::vec3(0.0f), 0.0f};
}

Fog SceneFog() {
    return {RenderSettings::fog, Rgb(RenderSettings::fogColor), RenderSettings::fogStartDistance,
            RenderSettings::fogEndDistance};
}

}  // namespace

RenderSystem::RenderSystem(RenderDevice& device) : device_(device), renderer_(std::make_unique<Renderer>(device)) {
    RenderSettings::Reset();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
    // When off, the overlay passes do not run and nothing is presented either.
    if (drawEveryFrame_) DrawFrame();
}

void RenderSystem::DrawFrame() {
    Camera* camera = Camera::main();
    // A main camera filming into a picture leaves the window to the interface alone.
    if (camera != nullptr && camera->targetTexture) {
        DrawCamera(*camera);
        // From here on null means that the window gets no scene, just a black background and the
        // overlay.
        camera = nullptr;
    }
    renderer_->BeginFrame(nullptr, camera != nullptr ? Rgba(camera->clearColor()) : kNoCameraClearColor);
    if (camera != nullptr) QueueScene();

    const int width = device_.width();
    const int height = device_.height();
    // By index and by copy: a pass may add or remove passes, itself included.
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        if (!passes_[i].draw) continue;
        // The copy keeps the callable alive if the pass removes itself while running. As size() is
        // read each round, a pass added here still runs this frame.
        const OverlayPass draw = passes_[i].draw;
        draw(renderer_->overlay(), width, height);
    }
    std::erase_if(passes_, [](const Pass& pass) { return !pass.draw; });

    renderer_->EndFrame(camera != nullptr ? camera->renderCamera() : RenderCamera{}, SceneLight(),
                        Rgb(RenderSettings::ambientLight), SceneFog());
    if (captureFrames_) capturedFrame_ = device_.ReadPixels();
    device_.Present();
}

void RenderSystem::SceneUnloaded() { RenderSettings::Reset(); }

RenderSystem::OverlayToken RenderSystem::AddOverlayPass(OverlayPass pass) {
    const OverlayToken token = nextToken_++;
    passes_.push_back({token, std::move(pass)});
    return token;
}

void RenderSystem::RemoveOverlayPass(OverlayToken token) {
    // Only emptied here; Render drops empty passes once none is running.
    for (Pass& pass : passes_)
        if (pass.token == token) pass.draw = nullptr;
}

// Runs a complete BeginFrame and EndFrame pair for the camera's texture, without overlay passes or
// Present. DrawFrame therefore calls it before opening the window's own pair.
void RenderSystem::DrawCamera(const Camera& camera) {
    renderer_->BeginFrame(camera.targetTexture.get(), Rgba(camera.clearColor()));
    QueueScene();
    renderer_->EndFrame(camera.renderCamera(), SceneLight(), Rgb(RenderSettings::ambientLight), SceneFog());
}

std::shared_ptr<RenderTarget> RenderSystem::CreateTarget(int width, int height, std::string& error) const {
    return RenderTarget::Create(device_, width, height, error);
}

const RenderStats& RenderSystem::stats() const { return renderer_->stats(); }

void RenderSystem::QueueScene() {
    const DrawnPoses poses = DrawnPoses::Now();
    for (const MeshRenderer* renderer : FindComponents<MeshRenderer>()) {
        if (!renderer->enabled() || !renderer->mesh) continue;
        // Reads the shared list because the non-const materials() would give every drawn renderer
        // its own copies.
        const auto& materials = renderer->sharedMaterials();
        const Material* material = materials.empty() || !materials.front() ? &kPlainMaterial : materials.front().get();
        renderer_->DrawMesh(*renderer->mesh, *material, poses.Matrix(renderer->transform()));
    }
    // AppendBillboards adds to the list, so the entries of the previous queueing must go first.
    // Keeping the vector as a member lets its memory be reused.
    billboards_.clear();
    for (const ParticleSystem* particles : FindComponents<ParticleSystem>())
        if (particles->enabled()) particles->AppendBillboards(billboards_);
    renderer_->DrawBillboards(billboards_);
}
