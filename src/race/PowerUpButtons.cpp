/*
 * Ties a button press to the stored stock, the advert offer and the timed effect. Press either
 * spends a unit and returns true, which is the caller's cue to start Run, or asks for an advert
 * and returns false. Run lists its button in running_ until the wait is over, and Press reads that
 * list to refuse a second firing. The badges change only through ShowStock and Reward, so a spent
 * unit shows after the next call of one of them.
 */
#include "race/PowerUpButtons.h"

#include "ads/RewardedNitro.h"
#include "ads/RewardedRocket.h"
#include "ads/RewardedShield.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/ui/Text.h"
#include "race/PowerUpEffect.h"

#include <algorithm>
#include <string>

namespace {

void ShowBadge(SceneObject* button, bool stockShown, int stock) {
    // Children 0 and 1 are fetched by index below, so a button with fewer than two is left as it
    // is.
    if (!button || button->transform().childCount() < 2) return;
    SceneObject& badge = button->transform().GetChild(0).sceneObject();
    badge.SetActive(stockShown);
    if (auto* label = badge.GetComponentInChildren<UI::Text>(true)) label->text = std::to_string(stock);
    button->transform().GetChild(1).sceneObject().SetActive(!stockShown);
}

// The offer at zero stock belongs to the adverts; a scene without it offers nothing.
template <class Offer>
void ShowOffer(void (Offer::*show)(), const char* name) {
    if (Offer* offer = FindComponent<Offer>())
        (offer->*show)();
    else
        Debug::LogWarning(std::string("PowerUpButtons: no ") + name + " in the scene; no advert is offered");
}

void OfferAdvert(PowerUpStock::PowerUp powerUp) {
    switch (powerUp) {
        case PowerUpStock::PowerUp::Nitro: return ShowOffer(&RewardedNitro::ShowNitroAd, "RewardedNitro");
        case PowerUpStock::PowerUp::Rocket: return ShowOffer(&RewardedRocket::ShowRocketAd, "RewardedRocket");
        case PowerUpStock::PowerUp::Shield: return ShowOffer(&RewardedShield::ShowShieldAd, "RewardedShield");
    }
}

}  // namespace

void PowerUpButtons::ShowStock(SceneObject* button, PowerUpStock::PowerUp powerUp) {
    const int stock = PowerUpStock::Count(powerUp);
    ShowBadge(button, stock > 0, stock);
}

void PowerUpButtons::Reward(SceneObject* button, PowerUpStock::PowerUp powerUp) {
    ShowBadge(button, true, PowerUpStock::Reward(powerUp));
}

bool PowerUpButtons::Press(SceneObject* button, PowerUpStock::PowerUp powerUp) const {
    // One effect per button at a time: a press that gets through while it runs fires nothing.
    if (button && EffectRuns(*button)) return false;
    if (PowerUpStock::Fire(powerUp)) return true;
    OfferAdvert(powerUp);
    return false;
}

bool PowerUpButtons::EffectRuns(const SceneObject& button) const {
    // Compares object identity, so buttons that share a name don't block one another.
    return std::any_of(running_.begin(), running_.end(), [&](const Ref<SceneObject>& b) { return b.get() == &button; });
}

Routine PowerUpButtons::Run(Ref<SceneObject> button, std::unique_ptr<PowerUpEffect> effect, float seconds) {
    if (button) button->SetActive(false);
    running_.push_back(button);
    effect->Begin();
    // The coroutine owns `effect` across the wait, so it is still there for End. This object must
    // outlive the wait too, since running_ is used after it.
    co_await WaitSeconds{seconds};
    // Searched for only now, because runs of other buttons may have changed the list during the
    // wait.
    const auto it = std::find(running_.begin(), running_.end(), button);
    if (it != running_.end()) running_.erase(it);
    effect->End();
    if (button) button->SetActive(true);
}
