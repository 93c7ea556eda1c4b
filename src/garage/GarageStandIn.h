#pragma once

#include "platform/core/Component.h"

namespace UI {
class Text;
}

// The garage scene until the real garage is built: shows the saved money and level, and a
// touch or Enter goes on to the saved level.
class GarageStandIn : public Behaviour<GarageStandIn> {
public:
    Ref<UI::Text> label;

    void Start() override;
    void Update() override;

private:
    int levelToLoad_ = 1;
};
