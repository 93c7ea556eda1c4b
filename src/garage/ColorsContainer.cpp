/*
 * Adds and removes paint swatches as children of its own transform.
 */
#include "garage/ColorsContainer.h"

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

#include <vector>

void ColorsContainer::InstantiateColorImage(UI::Image*& color) {
    // Cleared first, so the caller sees null when there is no template.
    color = nullptr;
    CHECK_OR_RETURN(colorImage);
    SceneObject* swatch = Instantiate(*colorImage, &transform());
    swatch->transform().SetAsLastSibling();
    // An inactive template yields an inactive copy, so the copy is switched on.
    swatch->SetActive(true);
    color = swatch->GetComponent<UI::Image>();
}

void ColorsContainer::ClearColors() {
    // Collected before any is removed, so the loop does not depend on child positions that may
    // shift.
    std::vector<SceneObject*> swatches;
    for (size_t i = 0; i < transform().childCount(); ++i) swatches.push_back(&transform().GetChild(i).sceneObject());
    for (SceneObject* swatch : swatches) {
        // Destruction waits for the end of the frame; until then this hides the swatch.
        swatch->SetActive(false);
        Destroy(swatch);
    }
}
