#include "track/ArrowWithEffect.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace {
void Paint(MeshRenderer* renderer, const Color& c) {
    if (renderer) renderer->material().color = {c.r, c.g, c.b, c.a};
}
}  // namespace

void ArrowWithEffect::Update() {
    timeCount -= Time::deltaTime;
    if (timeCount > 0.0f || arrows.empty()) return;
    ++counter;
    timeCount = kStepTime;
    const auto lit = static_cast<size_t>(counter) % arrows.size();
    Paint(arrows[lit].get(), hilighted);
    // An arrow listed twice is judged by its first entry: lit at a later one, it goes back to normal.
    for (const Ref<MeshRenderer>& arrow : arrows) {
        const auto first = static_cast<size_t>(std::find(arrows.begin(), arrows.end(), arrow) - arrows.begin());
        if (first != lit) Paint(arrow.get(), normal);
    }
}

void ArrowWithEffect::RemapReferences(const CloneMap& map) {
    for (Ref<MeshRenderer>& arrow : arrows) map.Remap(arrow);
}
