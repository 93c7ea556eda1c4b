#pragma once

#include "platform/core/Component.h"

#include <string>

class StartCounter;
namespace UI {
class Text;
}

// What the countdown element shows in each cycle: the counts left, then the word for go.
class CountdownLabel final : public Behaviour<CountdownLabel> {
public:
    Ref<StartCounter> counter;
    Ref<UI::Text> label;
    std::string go = "GO!";

    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;
};
