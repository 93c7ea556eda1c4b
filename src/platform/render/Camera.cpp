/*
 * Answers what a camera sees: the size of the picture it fills, the view and projection built from
 * its transform, and the ray behind a screen point. The pixel sizes feed aspect, which both
 * renderCamera and ScreenPointToDirection use, so a picked ray matches the drawn picture. Render
 * hands the camera itself to the render system.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/KeptSearch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

Camera* Camera::main() {
    // Asked every frame, and the search goes through every object.
    static KeptSearch<Ref<Camera>> search;
    return search
        .Get([]() -> Ref<Camera> {
            for (SceneObject* object : SceneObject::FindSceneObjectsWithTag("MainCamera"))
                for (Camera* c : object->GetComponents<Camera>())
                    if (c->enabled()) return c;
            return nullptr;
        })
        .get();
}

int Camera::pixelWidth() const {
    // A target wins over the window, and Screen is read only when no render system exists.
    if (targetTexture) return targetTexture->width();
    if (const RenderSystem* system = Engine::Get().FindSystem<RenderSystem>()) return system->device().width();
    return Screen::width;
}

int Camera::pixelHeight() const {
    if (targetTexture) return targetTexture->height();
    if (const RenderSystem* system = Engine::Get().FindSystem<RenderSystem>()) return system->device().height();
    return Screen::height;
}

float Camera::aspect() const {
    const int height = pixelHeight();
    // A height of zero gives a square view instead of a division by zero.
    return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

Color Camera::clearColor() const {
    return clearFlags == CameraClearFlags::SolidColor ? backgroundColor : RenderSettings::skyColor;
}

RenderCamera Camera::renderCamera() const {
    const Transform& t = transform();
    const Vector3 eye = t.position();
    return RenderCamera::LookAt(eye, eye + t.forward(), t.up(), fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenPointToDirection(const Vector2& screenPoint) const {
    // At least one pixel, so the divisions below stay finite.
    const float width = static_cast<float>(std::max(pixelWidth(), 1));
    const float height = static_cast<float>(std::max(pixelHeight(), 1));
    const float halfHeight = std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    // Pixels become -1 to 1 across the picture, then a point on the plane one unit ahead. With a
    // 200 x 100 picture and a 90 degree view, (150, 50) gives (0.5 * 1 * 2, 0, 1), which is 45
    // degrees to the right.
    const Vector3 local{(2.0f * screenPoint.x / width - 1.0f) * halfHeight * aspect(),
                        (2.0f * screenPoint.y / height - 1.0f) * halfHeight, 1.0f};
    return transform().TransformDirection(local).normalized();
}

bool Camera::Render() const {
    RenderSystem* system = Engine::Get().FindSystem<RenderSystem>();
    if (system == nullptr) return false;
    system->DrawCamera(*this);
    return true;
}
