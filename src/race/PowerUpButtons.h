#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "race/PowerUpStock.h"

#include <memory>
#include <vector>

class PowerUpEffect;
class SceneObject;

// The race screen's three power-up buttons. A button's first child is its stock badge with the
// count, its second the advert badge, and exactly one shows. A press spends a unit or, at zero
// stock, asks the power-up's rewarded offer for an advert; while the effect lasts the button
// stays hidden and fires nothing.
class PowerUpButtons {
public:
    // The badge for the stock in the preference store.
    static void ShowStock(SceneObject* button, PowerUpStock::PowerUp powerUp);
    // A watched advert's two more units, shown on the stock badge.
    static void Reward(SceneObject* button, PowerUpStock::PowerUp powerUp);

    // A press on `button`: true when it spent a unit, so that the effect starts.
    bool Press(SceneObject* button, PowerUpStock::PowerUp powerUp) const;
    bool EffectRuns(const SceneObject& button) const;
    // Runs `effect` for `seconds` with `button` hidden meanwhile.
    Routine Run(Ref<SceneObject> button, std::unique_ptr<PowerUpEffect> effect, float seconds);

private:
    // The buttons whose effect is running.
    std::vector<Ref<SceneObject>> running_;
};
