/*
 * Renders tiny scenes off-screen and judges them by single pixels, which pins down the renderer's
 * rules for lighting, culling, depth, blending, fog, grouping, overlay and billboards. Each test
 * follows the same order: BeginFrame with a clear colour, then the draws, then Render, which ends
 * the frame and reads the target back. The clear colour has alpha 0, so any alpha in the result
 * marks something that was drawn.
 */
#include "OffscreenRenderTest.h"

#include "platform/render/MeshFactory.h"
#include "platform/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

const glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
// Light travels away from the camera, so faces towards it are fully lit.
const DirectionalLight kFrontLight{{0.0f, 0.0f, 1.0f}, glm::vec3(1.0f), 1.0f};
const glm::vec3 kAmbient{0.1f};

RenderCamera CameraAt(const glm::vec3& eye) {
    return RenderCamera::LookAt(eye, glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, 60.0f, 1.0f, 0.1f, 100.0f);
}

// Goes by alpha rather than colour, so a black but drawn pixel still counts.
int CountCovered(const Image& image) {
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) covered += image.At(x, y).a > 0 ? 1 : 0;
    }
    return covered;
}

class RendererTest : public OffscreenRenderTest {
protected:
    // Call it once, after BeginFrame and all draws. Draws are sorted when the frame ends, so
    // nothing can be read before that.
    Image Render(const RenderCamera& camera, const Fog& fog = {}) {
        renderer_->EndFrame(camera, kFrontLight, kAmbient, fog);
        return target_->ReadPixels();
    }

    std::shared_ptr<Mesh> cube_ = MeshFactory::Box(glm::vec3(2.0f));
    Material red_{{1.0f, 0.0f, 0.0f, 1.0f}};
    Material blue_{{0.0f, 0.0f, 1.0f, 1.0f}};
};

TEST_F(RendererTest, LitCubeIsOpaqueOverATransparentClearColour) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::mat4(1.0f));
    const Image image = Render(CameraAt({0.0f, 0.0f, -6.0f}));

    const glm::u8vec4 centre = image.At(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(0, 0, 0, 0));
}

// The cube is scaled until the camera sits inside it and sees only the backs of its faces. Not one
// pixel may be covered.
TEST_F(RendererTest, CubeSeenFromInsideIsCulled) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::scale(glm::mat4(1.0f), glm::vec3(10.0f)));
    EXPECT_EQ(CountCovered(Render(CameraAt({0.0f, 0.0f, -1.0f}))), 0);
}

TEST_F(RendererTest, PositiveXIsOnTheRightOfACameraLookingForward) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, 0.0f}));
    renderer_->DrawMesh(*cube_, blue_, glm::translate(glm::mat4(1.0f), {-2.0f, 0.0f, 0.0f}));
    const Image image = Render(CameraAt({0.0f, 0.0f, -10.0f}));

    // From 10 away the view reaches about 5.8 to each side, so the column at three quarters looks
    // at x of about 2.9, on the red cube.
    EXPECT_GT(image.At(kSize * 3 / 4, kSize / 2).r, 200);
    EXPECT_GT(image.At(kSize / 4, kSize / 2).b, 200);
}

TEST_F(RendererTest, NearerMeshHidesFartherOneWhateverTheOrder) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::mat4(1.0f));
    // The farther cube is handed over last: without a depth test it would paint over the red one.
    renderer_->DrawMesh(*cube_, blue_, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f}));
    EXPECT_GT(Render(CameraAt({0.0f, 0.0f, -6.0f})).At(kSize / 2, kSize / 2).r, 200);
}

TEST_F(RendererTest, TranslucentMeshBlendsOverTheOpaqueOneBehindWhateverTheOrder) {
    const Material glass{{0.0f, 0.0f, 1.0f, 0.5f}};
    const Material gone{{0.0f, 1.0f, 0.0f, 0.0f}};
    renderer_->BeginFrame(target_.get(), kTransparent);
    // The see-through cube is handed over first, in front of the red one.
    renderer_->DrawMesh(*cube_, glass, glm::mat4(1.0f));
    // The invisible cube stands nearest to the camera. If it wrote depth, it would hide both cubes
    // behind it.
    renderer_->DrawMesh(*cube_, gone, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -2.5f}));
    renderer_->DrawMesh(*cube_, red_, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f}));
    const glm::u8vec4 centre = Render(CameraAt({0.0f, 0.0f, -6.0f})).At(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 60) << "the red cube shows through";
    EXPECT_GT(centre.b, 60) << "tinted by the glass";
    EXPECT_LT(centre.g, 30) << "alpha 0 draws nothing";
    // Half-clear glass over an opaque cube must leave the pixel opaque, so blending may not lower
    // the alpha already there.
    EXPECT_EQ(centre.a, 255);
}

TEST_F(RendererTest, FogCoversMeshesPastItsEnd) {
    // Fog is complete from distance 2, and the cube is farther away than that, so the pixel must
    // be pure fog colour with no red left.
    const Fog fog{true, {0.0f, 1.0f, 0.0f}, 1.0f, 2.0f};
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::mat4(1.0f));
    EXPECT_EQ(Render(CameraAt({0.0f, 0.0f, -6.0f}), fog).At(kSize / 2, kSize / 2), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(RendererTest, DrawsAreGroupedByMaterial) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    for (int i = 0; i < 6; ++i) {
        // Materials alternate, so drawing in the order given would switch on every cube; grouped,
        // two changes are enough. The cubes from x = 9 on lie outside the view but still count in
        // the numbers below, so skipping unseen meshes would change them.
        renderer_->DrawMesh(*cube_, i % 2 == 0 ? red_ : blue_, glm::translate(glm::mat4(1.0f), {i * 3.0f, 0, 0}));
    }
    Render(CameraAt({0.0f, 0.0f, -6.0f}));
    EXPECT_EQ(renderer_->stats().drawCalls, 6);
    EXPECT_EQ(renderer_->stats().materialChanges, 2);
    // A box has 12 triangles, two for each of its six sides, so six boxes make 72.
    EXPECT_EQ(renderer_->stats().triangles, 6 * 12);
}

TEST_F(RendererTest, OverlayQuadFillsFromTheLeftAndKeepsItsAlpha) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->overlay().Draw({.rect = {0.0f, 0.0f, kSize, kSize}, .color = {0.0f, 1.0f, 0.0f, 0.5f}, .fill = 0.5f});
    const Image image = Render(CameraAt({0.0f, 0.0f, -6.0f}));

    const glm::u8vec4 left = image.At(kSize / 4, kSize / 2);
    // Alpha 0.5 is 127.5 of 255, so either rounding is accepted.
    EXPECT_NEAR(left.a, 128, 1);
    EXPECT_GT(left.g, 100);
    EXPECT_EQ(image.At(kSize * 3 / 4, kSize / 2).a, 0);
}

TEST_F(RendererTest, TexturedQuadShowsTheImageUprightAndFillCropsIt) {
    // Quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.Set(x, y, y < 4 ? (x < 4 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255))
                                  : (x < 4 ? glm::u8vec4(0, 0, 255, 255) : glm::u8vec4(255)));
        }
    }
    const Texture texture(image);
    renderer_->BeginFrame(target_.get(), kTransparent);
    // No colour is given, and the exact values below show that the default leaves the texture's
    // colours as they are.
    renderer_->overlay().Draw({.rect = {0.0f, 0.0f, kSize, kSize}, .texture = &texture, .fill = 0.5f});
    const Image shot = Render(CameraAt({0.0f, 0.0f, -6.0f}));

    // Samples lie a few pixels in from the corners, away from the quad's edges and from where
    // quadrants meet.
    EXPECT_EQ(shot.At(2, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(shot.At(2, kSize - 3), glm::u8vec4(0, 0, 255, 255));
    // Near the cut the image's left half still shows: cropped, not squeezed into the half width.
    EXPECT_GT(shot.At(kSize / 2 - 4, 2).r, 200);
    // Past the cut nothing is drawn, not even a faint edge.
    EXPECT_EQ(shot.At(kSize / 2 + 4, 2).a, 0);
}

TEST_F(RendererTest, OverlayIsDrawnOverTheSceneInSubmissionOrder) {
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::mat4(1.0f));
    renderer_->overlay().Draw({.rect = {0.0f, 0.0f, kSize, kSize}, .color = {1.0f, 1.0f, 1.0f, 1.0f}});
    renderer_->overlay().Draw({.rect = {0.0f, 0.0f, kSize, kSize}, .color = {0.0f, 0.0f, 1.0f, 1.0f}});
    // The white quad hides the cube and the blue one hides the white: overlay quads ignore depth,
    // and the later one wins.
    EXPECT_EQ(Render(CameraAt({0.0f, 0.0f, -6.0f})).At(kSize / 2, kSize / 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(RendererTest, BillboardsBlendInFrontOfTheCameraAndHideBehindMeshes) {
    // The first puff floats between the camera and the origin. The second is 12 units away and 5
    // up, so the line to it passes height 2.5 halfway, right through the centre of the cube placed
    // there.
    const std::vector<Billboard> puffs{{{0.0f, 0.0f, -2.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                       {{0.0f, 5.0f, 6.0f}, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}}};
    renderer_->BeginFrame(target_.get(), kTransparent);
    renderer_->DrawMesh(*cube_, red_, glm::translate(glm::mat4(1.0f), {0.0f, 2.5f, 0.0f}));
    renderer_->DrawBillboards(puffs);
    const Image image = Render(CameraAt({0.0f, 0.0f, -6.0f}));

    const glm::u8vec4 front = image.At(kSize / 2, kSize / 2);
    EXPECT_GT(front.a, 100);
    EXPECT_GT(front.g, 100);
    // The far puff sits on the line of sight through the cube's centre, 9 rows from the top.
    EXPECT_LT(image.At(kSize / 2, 9).g, 30);
    // The bottom corner stays clear, so a puff covers only its own area.
    EXPECT_EQ(image.At(0, kSize - 1).a, 0);
}

}  // namespace
