#pragma once

#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/GarageShopper.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/KeptSearch.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "race/PowerUpStock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Component;
class GarageController;
class HouseAdPanel;
struct Placement;
class SceneObject;
class ScriptedInput;
namespace UI {
class Button;
}

// The scripted finger: on a race's start screen it touches the centre and holds until the
// player's car is over the line, then presses the place screen's continue; a lost race it
// retries, up to kAttempts races of the level. In the garage it spends the money by its policy,
// a tap on a garage button at a time, then races on, until `levels` races are won; it quits
// once the last garage has loaded (or, asked to, on the last place screen once its continue
// button can be pressed).
// It queues its touches before the input is sampled, so each one lands in the frame it decides.
class Autoplay final : public EngineSystem {
public:
    // Where the last level stops; the level-done screen comes on levels with coins only.
    enum class Until { Garage, PlaceScreen, LevelDone };

    // Game seconds a level may take, from leaving the last garage to the place screen.
    static constexpr float kLevelTimeLimit = 300.0f;
    // Game seconds a person looks at the start screen before touching it.
    static constexpr float kStartScreenPause = 0.5f;
    // Game seconds a person looks at the level-done screen before a picture of it is taken.
    static constexpr float kLevelDoneLook = 2.3f;
    // Frames a touch or press may take to show before the run gives up on it.
    static constexpr int kResponseFrames = 10;
    // Game seconds in the garage after RACE before it is pressed again.
    static constexpr float kPressAgainAfter = 2.0f;
    // Frames between two taps, so a screen has answered the first before the next is chosen.
    static constexpr int kTapGapFrames = 3;
    // Races of one level before a run of losses stops the play.
    static constexpr int kAttempts = 3;
    // When a person fires what they have in stock, once a race each: nitro where the route
    // bends gently (under kStraightTurn degrees every 25 m) for as far as the boost lasts, the
    // rocket at a bot between kRocketMinRange and kRocketRange ahead (far enough to see it
    // fly), the shield with a trap within kTrapAhead.
    static constexpr float kStraightTurn = 6.0f;
    static constexpr float kRocketMinRange = 25.0f;
    static constexpr float kRocketRange = 80.0f;
    static constexpr float kTrapAhead = 40.0f;

    // Real seconds a fixed-step run of `levels` may take before the level limit ends it.
    static double RealSecondsLimit(int levels) { return levels * (kLevelTimeLimit + 30.0); }

    // Replaces the input source with the autoplay's script and adds the system, and the race
    // watch that fills the report in as it plays.
    static std::shared_ptr<const AutoplayReport> Install(int levels, Until until = Until::Garage,
                                                         GaragePolicy policy = GaragePolicy::Upgrade);

    Autoplay(ScriptedInput& script, int levels, Until until = Until::Garage,
             GaragePolicy policy = GaragePolicy::Upgrade);

    // Garage taps after one garage visit before the run gives up on it.
    static constexpr int kGarageTapLimit = 200;

    int order() const override { return -200; }  // before the input pump

    // Press the place screen's money offer once per win, and a power-up button with nothing in
    // stock when it would fire one, and watch their adverts.
    bool takeAdvertOffers = false;
    void BeforeUpdate() override;

    const std::shared_ptr<AutoplayReport>& report() const { return report_; }

private:
    enum class Phase { ToRace, StartScreen, Starting, Racing, Lost, PlaceScreen, Pressing, Leaving, InGarage, Over };

    // A house advert on the screen: true while it is, and closes a person's once it may.
    bool WatchAdvert();
    void WaitForStartScreen();
    void LookAtStartScreen();
    void CheckStarted();
    void Race();
    void RaceAgain();
    void PressContinue();
    void CheckPressed();
    void Leave();
    void Garage();
    // Whether the last garage tap did what it was meant to; records a purchase that did.
    bool CheckGarageTap(const GarageController& garage);

    void BeginLevel();
    // The last level has reached where the run was asked to stop.
    void Complete();
    void UsePowerUps();
    // A second finger, so the one holding the screen keeps driving.
    void TapPowerUp(const Ref<UI::Button>& button, PowerUpStock::PowerUp powerUp);
    void Tap(Vector2 position);
    // Whether the button placed as `widget` on `screen` (the race screen's UIManager, the
    // garage's canvas) can be pressed now; a missing one stops the run.
    bool CanPress(const SceneObject& screen, const Placement& widget);
    bool CanPress(const Component& screen, const Placement& widget);
    // Taps that button once it can be pressed; false when it cannot yet.
    bool TapButton(const SceneObject& screen, const Placement& widget);
    bool TapButton(const Component& screen, const Placement& widget);
    void Stop(std::string why);
    void Enter(Phase phase);
    bool TimedOut();

    ScriptedInput& script_;
    Until until_;
    GaragePolicy policy_;
    // The purchase the last garage tap asked for, until the money shows it.
    struct PendingPurchase {
        GarageShopper::Step step;
        int32_t money;
    };
    std::optional<PendingPurchase> pending_;
    int garageTaps_ = 0;
    // The garage after the last race has been looked at once.
    bool garageOpened_ = false;
    std::shared_ptr<AutoplayReport> report_;
    Phase phase_ = Phase::ToRace;
    double phaseTime_ = 0.0;
    int64_t phaseFrame_ = 0;
    double levelDeadline_ = 0.0;
    double raceStart_ = 0.0;
    bool nitroTried_ = false;
    bool rocketTried_ = false;
    bool shieldTried_ = false;
    int64_t lastTapFrame_ = -kTapGapFrames;
    bool moneyOfferTaken_ = false;
    // The advert panel on the screen and the traps of the loaded scenes, looked for every frame.
    KeptSearch<Ref<HouseAdPanel>> advert_;
    KeptSearch<std::vector<Ref<SceneObject>>> traps_;
};
