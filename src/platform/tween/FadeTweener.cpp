/*
 * Blends the opacity of a set of components toward one value, each from where it stood. Capture
 * builds that set, and both Apply and Span read it, so they have nothing to work on until it has
 * run.
 */
#include "platform/tween/FadeTweener.h"

#include "platform/log/Debug.h"
#include "platform/tween/IFadeable.h"

#include <cmath>

std::unique_ptr<FadeTweener> FadeTweener::Create(SceneObject& target, const TweenArgs& args) {
    if (auto alpha = args.Number("alpha")) return std::make_unique<FadeTweener>(target, args, *alpha);
    Debug::LogError("Tween.FadeTo on '" + target.name + "': needs an 'alpha' option; not faded");
    return nullptr;
}

FadeTweener::FadeTweener(SceneObject& target, const TweenArgs& args, float alpha)
    : Tweener(target, TweenKind::Fade, args), alpha_(alpha) {
    if (auto children = args.Get<bool>("includechildren", "a bool")) includeChildren_ = *children;
}

void FadeTweener::Capture() {
    faded_.clear();
    SceneObject& go = transform().sceneObject();
    const std::vector<IFadeable*> found =
        includeChildren_ ? go.GetComponentsInChildren<IFadeable>() : go.GetComponents<IFadeable>();
    for (IFadeable* f : found) faded_.emplace_back(dynamic_cast<Component*>(f), f->alpha());
}

void FadeTweener::Apply(float progress) {
    const float eased = Eased(progress);
    // The list refers to components, so the interface is found again by a cast. A null reference
    // fails the cast and is skipped, while the others go on fading.
    for (const auto& [component, start] : faded_)
        if (auto* f = dynamic_cast<IFadeable*>(component.get())) f->SetAlpha(start + (alpha_ - start) * eased);
}

// The largest change decides: starting opacities 1 and 0.5 fading to 0 give a span of 1.
float FadeTweener::Span() const {
    float span = 0.0f;
    for (const auto& entry : faded_) span = std::max(span, std::fabs(alpha_ - entry.second));
    return span;
}
