#pragma once

#include "platform/ui/Sprite.h"

namespace UI {

// A button's picture in each state other than normal; an empty one keeps the normal picture.
struct SpriteState {
    Sprite highlightedSprite;
    Sprite pressedSprite;
    Sprite disabledSprite;
};

}  // namespace UI
