/*
 * Turns one frame's queued meshes, billboards and interface quads into GL calls. BeginFrame and
 * the Draw methods touch no GL state; EndFrame binds and clears the target, then runs the opaque,
 * translucent, particle and overlay passes in that order. The passes share GL state, so each
 * relies on what the ones before it left set, above all the depth buffer and the depth function.
 * Particles and overlay also share one quad batch, which each pass fills and flushes before the
 * next uses it.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/DriverLeakScope.h"
#include "platform/render/gl/GlAccess.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadBatch.h"
#include "platform/render/gl/GlTexture.h"

#include <algorithm>
#include <cmath>

namespace {

// Vertex alpha is dropped here, so a mesh's opacity comes from uColor alone. The world position is
// passed on because fog is measured per pixel.
constexpr const char* kLitVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor.rgb;
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus sign in the diffuse term. Fog
// fades linearly over uFogRange: with start 10 and end 50, a point 20 away keeps (50 - 20) / 40 =
// 0.75 of its own colour. The 1e-4 floor avoids dividing by zero when start equals end.
constexpr const char* kLitFragmentShader = R"(in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogEnabled;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 albedo = uColor.rgb * vColor * texture(uTexture, vUv).rgb;
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 color = albedo * (uAmbient + uLightColor * diffuse);
    if (uFogEnabled != 0) {
        float distanceToCamera = length(vWorld - uCameraPosition);
        float visible = clamp((uFogRange.y - distanceToCamera) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, visible);
    }
    // Opaque surfaces keep alpha 1, so a transparent clear colour does not show through them in
    // screenshots; only translucent materials (drawn in their own pass) carry less.
    fragColor = vec4(color, clamp(uColor.a, 0.0, 1.0));
}
)";

// A soft round dot, so particles read as puffs rather than squares.
Image ParticleSprite() {
    constexpr int kSize = 32;
    Image sprite(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1: column 0 gives 0.5 / 16 - 1 = -0.97 and column 31 gives
            // 0.97. Corners lie further than 1 from the middle, so the clamp makes them fully
            // transparent.
            const glm::vec2 offset = (glm::vec2(x, y) + 0.5f) / (kSize * 0.5f) - 1.0f;
            const float falloff = std::clamp(1.0f - glm::length(offset), 0.0f, 1.0f);
            sprite.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255.0f * falloff))});
        }
    }
    return sprite;
}

// Culling goes off because the mesh passes leave clockwise as the front face, while billboard
// corners run counter-clockwise as the camera sees them and would be discarded.
void EnableBlending() {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha adds up as coverage, so a sprite over a transparent clear colour keeps its own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

// Needs a current GL context, since the program and the quad batch create GL objects at once. The
// white pixel stands in for a missing texture: multiplying by it leaves the material's colour
// unchanged.
Renderer::Renderer(RenderDevice& device)
    : device_(device),
      litProgram_(std::make_unique<GlProgram>(kLitVertexShader, kLitFragmentShader)),
      quads_(std::make_unique<GlQuadBatch>()),
      white_(std::make_unique<Texture>(Image(1, 1, glm::u8vec4(255)))),
      particle_(std::make_unique<Texture>(ParticleSprite())) {}

// Defined here because the unique_ptr members need the complete GL types, which the header only
// forward-declares.
Renderer::~Renderer() = default;

// Anything queued since the last EndFrame is dropped, except overlay quads, which are left alone.
void Renderer::BeginFrame(RenderTarget* target, const glm::vec4& clearColor) {
    target_ = target;
    clearColor_ = clearColor;
    draws_.clear();
    translucent_.clear();
    billboards_.clear();
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
    // Alpha picks the list: 0.5 goes to translucent_, 1 or more to draws_, and 0 or less is not
    // drawn at all. Mesh and material are kept as pointers, while the matrix is copied.
    if (mesh.indices().empty() || material.color.a <= 0.0f) return;
    (material.color.a < 1.0f ? translucent_ : draws_).push_back({&mesh, &material, model});
}

void Renderer::DrawBillboards(std::span<const Billboard> billboards) {
    billboards_.insert(billboards_.end(), billboards.begin(), billboards.end());
}

void Renderer::EndFrame(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                        const Fog& fog) {
    [[maybe_unused]] const DriverLeakScope scope;
    stats_ = {};
    const int width = target_ ? target_->width() : device_.width();
    const int height = target_ ? target_->height() : device_.height();
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? GlAccess::Framebuffer(*target_).id() : 0);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes off the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Opaque surfaces must fill the depth buffer first, so that the blended passes are hidden
    // behind them and have finished colours to blend over.
    DrawOpaque(camera, light, ambient, fog);
    DrawTranslucent(camera, light, ambient, fog);
    DrawParticles(camera);

    DrawOverlay(width, height);

    draws_.clear();
    translucent_.clear();
    billboards_.clear();
}

void Renderer::SetLitUniforms(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                              const Fog& fog) {
    GlProgram& program = *litProgram_;
    program.Use();
    program.Set("uViewProjection", camera.projection * camera.view);
    // The direction must not be zero, as normalizing it would give NaN and spoil the lighting.
    program.Set("uLightDirection", glm::normalize(light.direction));
    program.Set("uLightColor", light.color * light.intensity);
    program.Set("uAmbient", ambient);
    program.Set("uCameraPosition", camera.position());
    program.Set("uFogEnabled", fog.enabled ? 1 : 0);
    program.Set("uFogColor", fog.color);
    program.Set("uFogRange", glm::vec2(fog.start, fog.end));
    program.Set("uTexture", 0);
}

void Renderer::DrawTranslucent(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                               const Fog& fog) {
    if (translucent_.empty()) return;
    const glm::vec3 eye = camera.position();
    // Distance is taken to the model's origin, the matrix's fourth column, so sorting is per
    // object, not per triangle. Squared lengths give the same order without a square root: origins
    // 3 and 5 away compare as 9 and 25.
    const auto distance = [&eye](const MeshDraw& d) {
        const glm::vec3 at(d.model[3]);
        return glm::dot(at - eye, at - eye);
    };
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [&](const MeshDraw& a, const MeshDraw& b) { return distance(a) > distance(b); });
    glEnable(GL_DEPTH_TEST);
    // Translucent surfaces are tested against the opaque depth but write none, so they cannot hide
    // one another or the particles drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetLitUniforms(camera, light, ambient, fog);
    GlProgram& program = *litProgram_;
    // Sorting by distance can interleave materials and meshes, so every draw sets its full state
    // again.
    for (const MeshDraw& draw : translucent_) {
        program.Set("uColor", draw.material->color);
        GlAccess::Upload(draw.material->texture ? *draw.material->texture : *white_).Bind(0);
        const GlMesh& gpuMesh = GlAccess::Upload(*draw.mesh);
        gpuMesh.Bind();
        program.Set("uModel", draw.model);
        program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(draw.model))));
        gpuMesh.Draw();
        ++stats_.drawCalls;
        stats_.triangles += gpuMesh.indexCount() / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawOpaque(const RenderCamera& camera, const DirectionalLight& light, const glm::vec3& ambient,
                          const Fog& fog) {
    // This state is set before the early return because the later passes rely on GL_LESS even when
    // there is nothing opaque to draw.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound clockwise seen from outside (left-handed world, no mirroring on screen).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (draws_.empty()) return;

    // Sorting by material and then mesh puts equal ones side by side, so the loop below can skip
    // rebinding. Ties keep the order they were queued in.
    std::stable_sort(draws_.begin(), draws_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.material->drawOrder != b.material->drawOrder) return a.material->drawOrder < b.material->drawOrder;
        return a.mesh->drawOrder() < b.mesh->drawOrder();
    });

    SetLitUniforms(camera, light, ambient, fog);
    GlProgram& program = *litProgram_;

    // Null makes the first draw bind everything. After that only changes are bound: material A
    // with mesh 1, A with mesh 2, then B with mesh 2 costs three draw calls but two material
    // changes and two mesh binds.
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    const GlMesh* gpuMesh = nullptr;
    for (const MeshDraw& draw : draws_) {
        if (draw.material != material) {
            material = draw.material;
            program.Set("uColor", material->color);
            GlAccess::Upload(material->texture ? *material->texture : *white_).Bind(0);
            ++stats_.materialChanges;
        }
        if (draw.mesh != mesh) {
            mesh = draw.mesh;
            gpuMesh = &GlAccess::Upload(*mesh);
            gpuMesh->Bind();
        }
        program.Set("uModel", draw.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // scales the normal's x by 0.5. The matrix must be invertible; the shader restores unit
        // length.
        program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(draw.model))));
        gpuMesh->Draw();
        ++stats_.drawCalls;
        stats_.triangles += gpuMesh->indexCount() / 3;
    }
    glBindVertexArray(0);
}

void Renderer::DrawParticles(const RenderCamera& camera) {
    if (billboards_.empty()) return;
    const glm::vec3 eye = camera.position();
    // Blended sprites look right only drawn far to near.
    std::stable_sort(billboards_.begin(), billboards_.end(), [&eye](const Billboard& a, const Billboard& b) {
        return glm::dot(a.position - eye, a.position - eye) > glm::dot(b.position - eye, b.position - eye);
    });
    // Half axes make size the full edge length: size 2 puts the corners 1 unit either side of the
    // centre along each axis.
    const glm::vec3 right = camera.right() * 0.5f;
    const glm::vec3 up = camera.up() * 0.5f;
    for (const Billboard& b : billboards_) {
        const glm::vec3 r = right * b.size;
        const glm::vec3 u = up * b.size;
        // One shared texture keeps all particles in a single run, so the sorted sprites go out in
        // one draw call.
        quads_->Add({{{b.position - r - u, {0.0f, 0.0f}, b.color},
                      {b.position + r - u, {1.0f, 0.0f}, b.color},
                      {b.position + r + u, {1.0f, 1.0f}, b.color},
                      {b.position - r + u, {0.0f, 1.0f}, b.color}}},
                    particle_.get());
    }
    glEnable(GL_DEPTH_TEST);
    // With depth writes on, a sprite's transparent corners would block sprites drawn after it at
    // the same depth or behind.
    glDepthMask(GL_FALSE);
    EnableBlending();
    stats_.drawCalls += quads_->Flush(camera.projection * camera.view);
    glDepthMask(GL_TRUE);
}

// Depth testing is off so the scene cannot cover the interface; the quads' own order decides what
// is on top.
void Renderer::DrawOverlay(int width, int height) {
    glDisable(GL_DEPTH_TEST);
    EnableBlending();
    stats_.drawCalls += overlay_.Flush(*quads_, width, height);
}
