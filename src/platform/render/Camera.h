#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CameraClearFlags.h"
#include "platform/render/RenderCamera.h"

#include <memory>

class RenderTarget;

// A view from its object's position along its forward axis. The main camera is what the window
// shows; a camera with a targetTexture draws into that picture instead (car portraits,
// screenshots with a transparent background).
//
// Capturing what a camera sees (there is a RenderSystem only when a device exists):
//   if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) {
//       camera.targetTexture = rs->CreateTarget(camera.pixelWidth(), camera.pixelHeight(), error);
//       camera.Render();
//       Image shot = camera.targetTexture->ReadPixels();
//       camera.targetTexture = nullptr;
//   }
class Camera final : public Behaviour<Camera> {
public:
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // Used with SolidColor; alpha 0 leaves the background transparent in captures.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    // Null draws to the window. Clones draw into the same target.
    std::shared_ptr<RenderTarget> targetTexture;

    // The first enabled camera tagged "MainCamera" on an active object; null when there is none.
    static Camera* main();

    // The target's size; without one the window's drawable size (the screen's when headless).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Color clearColor() const;
    // View and projection for this frame's transform and settings.
    RenderCamera renderCamera() const;
    // The world direction, from the camera's position, of the ray through a screen point
    // (pixels from the bottom-left corner): what a tap on the scene points at.
    Vector3 ScreenPointToDirection(const Vector2& screenPoint) const;

    // Draws the scene into targetTexture (the window's back buffer when there is none) now,
    // without the interface. False when there is nothing to draw with (headless runs).
    bool Render() const;
};
