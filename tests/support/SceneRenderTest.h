/*
 * Gives rendering tests a scene to draw and a way to inspect the result. A test places a camera
 * and cubes in the engine, renders through the camera into its own target, and gets the pixels
 * back as an image to count or compare. The helpers are static and reach the scene through the
 * Engine singleton, so they depend on SetUp having registered the render system there.
 */
#pragma once

#include "../OffscreenRenderTest.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

#include <memory>
#include <string>
#include <utility>

// A fresh engine per test with a RenderSystem on the suite's off-screen device (kSize square).
class SceneRenderTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again here before device_ is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Get().Reset();
        Engine::Get().AddSystem(std::make_unique<RenderSystem>(*device_));
    }
    // GoogleTest also calls this after a skipped SetUp, when no RenderSystem was added.
    void TearDown() override { Engine::Get().Reset(); }

    static RenderSystem& renderSystem() { return *Engine::Get().FindSystem<RenderSystem>(); }
    static void RunFrames(int count, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Engine::Get().Frame(frameTime);
    }

    // The main camera at eye looking at target, filming into a kSize square on a transparent
    // background.
    static Camera* FilmingCamera(const Vector3& eye, const Vector3& target = Vector3::zero) {
        SceneObject* object = SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition(eye);
        object->transform().LookAt(target);
        auto* camera = object->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        // CountCovered relies on this zero alpha: a background with any alpha would count as
        // covered in full.
        camera->backgroundColor = Color::clear;
        std::string error;
        camera->targetTexture = renderSystem().CreateTarget(kSize, kSize, error);
        EXPECT_NE(camera->targetTexture, nullptr) << error;
        return camera;
    }
    static MeshRenderer* Cube(const Vector3& position, const Color& color, float size = 2.0f) {
        SceneObject* object = SceneObject::Create("Cube");
        object->transform().SetPosition(position);
        // Each cube owns a new material, so recolouring one leaves the others alone.
        auto paint = std::make_shared<Material>(Material{{color.r, color.g, color.b, color.a}});
        return object->AddComponent<MeshRenderer>(MeshFactory::Box(glm::vec3(size)), std::move(paint));
    }
    static Image Shoot(const Camera& camera) {
        EXPECT_TRUE(camera.Render());
        return camera.targetTexture->ReadPixels();
    }
    static int CountCovered(const Image& image) {
        int covered = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) covered += image.At(x, y).a > 0 ? 1 : 0;
        return covered;
    }
};
