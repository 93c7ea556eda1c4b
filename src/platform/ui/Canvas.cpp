/*
 * Fits a root canvas to the screen. One scale is derived from the screen size and the reference
 * resolution; Refresh then sizes the rectangle in reference pixels and scales the transform by the
 * same factor, so the two cancel out to the real screen. It remembers what it applied and writes
 * again only when RefreshDue sees a difference. Nested canvases are left alone.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/InterfaceRect.h"

#include <algorithm>
#include <cmath>

void Canvas::Awake() {
    InterfaceRect::Of(sceneObject());
    Refresh();
}

void Canvas::OnEnable() { Engine::Get().GetSystem<CanvasSystem>().Register(*this); }

void Canvas::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<CanvasSystem>()) system->Unregister(*this);
}

float Canvas::scaleFactor() const {
    // Every layout query down the tree asks; the logarithms are taken again only when an input changed.
    const ScaleInputs inputs{Screen::width, Screen::height, referenceResolution, matchWidthOrHeight, fitReference};
    if (!(inputs == scaleInputs_)) {
        const float w = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
        const float h = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
        // The blend is made between logarithms, so halving and doubling weigh the same: at 540 x
        // 3840 the width gives -1 and the height 1, and a match of 0.5 yields scale 1, where a
        // plain average would yield 1.25.
        scale_ = std::exp2(fitReference ? std::min(w, h) : w + (h - w) * Math::Clamp01(matchWidthOrHeight));
        scaleInputs_ = inputs;
    }
    return scale_;
}

bool Canvas::RefreshDue() const {
    if (!isRootCanvas()) return false;
    const Transform& t = transform();
    const float scale = scaleFactor();
    // Catches other code moving or rescaling the root, which Refresh then undoes.
    const bool moved = t.localPosition() != glm::vec3(appliedPosition_) || t.localScale().x != appliedScale_;
    return moved || Screen::width != appliedWidth_ || Screen::height != appliedHeight_ || scale != appliedScale_;
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    InterfaceRect& rect = InterfaceRect::Of(sceneObject());
    if (!RefreshDue()) return;
    Transform& t = transform();
    const float scale = scaleFactor();

    appliedWidth_ = Screen::width;
    appliedHeight_ = Screen::height;
    appliedScale_ = scale;
    appliedPosition_ = {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, 0.0f};
    rect.anchorMin_ = rect.anchorMax_ = rect.pivot_ = {0.5f, 0.5f};
    // At 540 x 960 the scale is 0.5 and the size 1080 x 1920; at 1080 x 2400 it is 1 and the size
    // 1080 x 2400.
    rect.sizeDelta_ = {static_cast<float>(Screen::width) / scale, static_cast<float>(Screen::height) / scale};
    // The root sits at the screen's centre, scaled: world units below it are screen pixels.
    t.SetLocalPosition(appliedPosition_);
    t.SetLocalScale({scale, scale, 1.0f});
    t.SetLocalRotation(Quaternion::identity);
    rect.anchoredPosition_ = rect.written_ = {appliedPosition_.x, appliedPosition_.y};
    rect.synced_ = true;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (p->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}
