#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The root of a screen-space interface. Its rectangle covers the screen and its children are
// laid out in reference pixels of a 1080 x 1920 portrait screen, scaled to the real one.
//
// By default the whole reference screen stays in sight: the scale is the smaller of the width's
// and the height's. On a portrait phone that is the width's, so a taller screen only adds room
// above and below; on a landscape desktop window it is the height's, so the portrait layout
// keeps its proportions and the room gained goes to the sides, where the corner groups move
// apart. 540 x 960 draws at half size, 1080 x 1920 at full size.
class Canvas final : public Behaviour<Canvas> {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // Off: matchWidthOrHeight picks the scale.
    bool fitReference = true;
    // Without fitReference: 0 follows the width, 1 the height, in between a blend of the two.
    float matchWidthOrHeight = 0.0f;
    // Canvases with a higher order draw later, over the others, and are hit first.
    int sortingOrder = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // Brings the root rectangle in line with the screen's current size.
    void Refresh();
    // Refresh would change something: the screen, the scale or the root's transform moved.
    bool RefreshDue() const;
    // No Canvas above this one: it is drawn and hit on its own.
    bool isRootCanvas() const;

private:
    int appliedWidth_ = -1;
    int appliedHeight_ = -1;
    Vector3 appliedPosition_;
    float appliedScale_ = 0.0f;

    struct ScaleInputs {
        int width = -1;
        int height = -1;
        Vector2 reference;
        float match = 0.0f;
        bool fit = false;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs scaleInputs_;
    mutable float scale_ = 1.0f;
};
