/*
 * Plays the game through scripted touches, as a state machine that runs one phase handler per
 * frame. A level goes from waiting for the start screen through racing and the result screens to
 * the garage, and from there to the next race; a lost race goes back to waiting for the start
 * screen. Enter stamps each change of phase with the time and frame that the waits are measured
 * from, and lastTapFrame_ spaces taps across phases. Stop and Complete both end in Phase::Over and
 * quit, and the outcome is left in the report shared with RaceWatch and the caller.
 */
#include "app/autoplay/Autoplay.h"

#include "app/autoplay/RaceScreens.h"
#include "app/autoplay/RaceWatch.h"

#include "garage/GarageController.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/app/Application.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/GarageScreenLayout.h"
#include "scenes/RaceLevelScene.h"
#include "scenes/RaceScreenLayout.h"
#include "scenes/ScreenNames.h"
#include "tracking/CarCollition.h"
#include "tracking/RaceManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

using RaceScreens::InGarageScene;
using RaceScreens::RaceScreen;
using RaceScreens::Shown;
using RaceScreens::StartScreen;

namespace {

constexpr int kFinger = 0;
// A finger of its own, so that tapping a power-up does not lift the one held down for the race.
constexpr int kPowerUpFinger = 1;

Vector2 ScreenCentre() { return {static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f}; }

// How far the car goes while nitro lasts, at its boosted top speed.
float NitroReach(const GameManager& game) {
    // For example, a top speed of 150 km/h with a nitro bonus of 30 makes 180 km/h, or 50 m/s,
    // which over 3 seconds of boost reaches 150 m. The caller must have checked currentCar.
    const auto* engine = game.currentCar->sceneObject().GetComponent<VehicleController>();
    const float kmh = (engine ? engine->topSpeed : 150.0f) + static_cast<float>(game.nitroTopSpeed);
    return kmh / 3.6f * game.bonusTime;
}

// The route from `at` on for `length` metres bends less than Autoplay::kStraightTurn between
// any two points kStraightStep apart, and ends before the finish.
bool StraightAhead(const WaypointCircuit& route, float at, float length) {
    constexpr float kStraightStep = 25.0f;
    if (at + length > RaceManager::GetAllDistance()) return false;
    Vector3 before = route.GetRoutePoint(at).direction;
    // Only neighbouring samples are compared, so a long curve turning 5 degrees every 25 m still
    // passes. From 100 m with a length of 60 the samples lie at 100, 125 and 150.
    for (float s = at + kStraightStep; s <= at + length; s += kStraightStep) {
        const Vector3 next = route.GetRoutePoint(s).direction;
        if (Vector3::Angle(before, next) >= Autoplay::kStraightTurn) return false;
        before = next;
    }
    return true;
}

}  // namespace

std::shared_ptr<const AutoplayReport> Autoplay::Install(int levels, Until until, GaragePolicy policy) {
    auto system = std::make_unique<Autoplay>(Input::UseSource<ScriptedInput>(), levels, until, policy);
    // Taken before the system is moved into the engine, after which `system` is null. The shared
    // pointer lets the caller read the outcome independently of the system's lifetime.
    std::shared_ptr<const AutoplayReport> report = system->report();
    RaceWatch::Install(system->report());
    Engine::Get().AddSystem(std::move(system));
    return report;
}

Autoplay::Autoplay(ScriptedInput& script, int levels, Until until, GaragePolicy policy)
    : script_(script), until_(until), policy_(policy), report_(std::make_shared<AutoplayReport>()) {
    // Zero or a negative number of levels is played as one.
    report_->levelsWanted = std::max(levels, 1);
    report_->untilPlaceScreen = until == Until::PlaceScreen;
    report_->untilLevelDone = until == Until::LevelDone;
    levelDeadline_ = Time::time + kLevelTimeLimit;
}

void Autoplay::BeforeUpdate() {
    // An advert on the screen holds back the phase handlers, so no button is chosen and no
    // deadline is checked while it is up.
    if (WatchAdvert()) return;
    switch (phase_) {
        case Phase::ToRace: WaitForStartScreen(); break;
        case Phase::StartScreen: LookAtStartScreen(); break;
        case Phase::Starting: CheckStarted(); break;
        case Phase::Racing: Race(); break;
        case Phase::Lost: RaceAgain(); break;
        case Phase::PlaceScreen: PressContinue(); break;
        case Phase::Pressing: CheckPressed(); break;
        case Phase::Leaving: Leave(); break;
        case Phase::InGarage: Garage(); break;
        case Phase::Over: break;
    }
}

bool Autoplay::WatchAdvert() {
    HouseAdPanel* advert = advert_.Get([] { return Ref<HouseAdPanel>(FindComponent<HouseAdPanel>()); }).get();
    if (!advert) return false;
    // The network closes it unless a person is to; then this finger is that person.
    const bool mayClose = advert->closeButton && advert->closeButton->activeInHierarchy() &&
                          (advert->kind == HouseAdPanel::Kind::Interstitial || advert->paid());
    // An advert that isn't for a person to close is still reported as showing, but gets no tap.
    if (advert->watch == AdWatch::Person && mayClose && Time::frameCount - lastTapFrame_ >= kTapGapFrames)
        Tap(advert->closeButton->GetComponent<InterfaceRect>()->screenRect().center());
    return true;
}

void Autoplay::WaitForStartScreen() {
    const Scene& scene = SceneManager::GetActiveScene();
    // A level that failed to build would never show a start screen; stopping here gives its own
    // error instead of a timeout.
    if (SceneIndex::IsRaceLevel(scene.buildIndex()) && !GameManager::inst && !RaceLevelScene::buildError().empty())
        return Stop(RaceLevelScene::buildError());
    if (TimedOut()) return;
    if (StartScreen()) return Enter(Phase::StartScreen);
    // RACE pressed and still in the garage: the advert before the race failed to show, and a
    // person presses again.
    if (InGarageScene() && Time::time - phaseTime_ >= kPressAgainAfter) Enter(Phase::InGarage);
}

void Autoplay::LookAtStartScreen() {
    if (TimedOut()) return;
    // Going back restarts the pause, because entering StartScreen again stamps a new phase time.
    if (!StartScreen()) return Enter(Phase::ToRace);
    if (Time::time - phaseTime_ < kStartScreenPause) return;
    // Runs before every race, a retry included, so each attempt gets its own try at the three
    // power-ups.
    BeginLevel();
    // No lift is queued: this finger stays down until Race sees the level-failed or the place
    // screen.
    script_.TouchDown(kFinger, ScreenCentre());
    raceStart_ = Time::time;
    Enter(Phase::Starting);
}

void Autoplay::CheckStarted() {
    if (GameManager::inst && GameManager::inst->gameStarted) {
        Enter(Phase::Racing);
        // Looks at the race in the same frame, so its first frame isn't skipped.
        Race();
        return;
    }
    if (Time::frameCount - phaseFrame_ > kResponseFrames)
        Stop("the touch at the centre of the start screen did not start the race");
}

void Autoplay::Race() {
    if (!GameManager::inst) return Stop("the race scene went away before the player's car finished");
    UIManager* ui = RaceScreen();
    // Both result screens are checked before the deadline, so a race that ends just as the time
    // runs out still counts.
    if (ui && Shown(ui->levelFailed)) {
        script_.TouchUp(kFinger);
        return Enter(Phase::Lost);
    }
    if (ui && Shown(ui->placeToFinish)) {
        script_.TouchUp(kFinger);
        return Enter(Phase::PlaceScreen);
    }
    UsePowerUps();
    // The result isn't needed: on a timeout Stop has already moved the phase to Over.
    TimedOut();
}

void Autoplay::UsePowerUps() {
    GameManager& game = *GameManager::inst;
    UIManager* ui = game._uiManager.get();
    // Fires at most one power-up per call, trying nitro, then rocket, then shield; the tap gap
    // keeps the next one a few frames away.
    if (!ui || !game.currentCar || Time::frameCount - lastTapFrame_ < kTapGapFrames) return;
    const SceneObject& player = game.currentCar->sceneObject();
    const auto* tracker = player.GetComponent<WaypointProgressTracker>();
    if (!tracker || !tracker->circuit) return;
    const float at = tracker->progressDistance;
    if (!nitroTried_ && StraightAhead(*tracker->circuit, at, NitroReach(game))) {
        // Set whether or not the tap goes through, so an empty stock uses up this race's try as
        // well. The rocket and the shield work the same way.
        nitroTried_ = true;
        return TapPowerUp(ui->nitroboosterButton, PowerUpStock::PowerUp::Nitro);
    }
    if (!rocketTried_ && game.raceManager) {
        const Ref<Transform> target = game.GetClosestEnemy(game.raceManager->cars, player);
        const float range = target ? Vector3::Distance(target->position(), player.transform().position()) : 0.0f;
        // A bot at exactly 25 m is in range and one at exactly 80 m is not. Without a target the
        // range is 0, which fails here too.
        if (target && range >= kRocketMinRange && range < kRocketRange) {
            rocketTried_ = true;
            return TapPowerUp(ui->rocketButton, PowerUpStock::PowerUp::Rocket);
        }
    }
    if (!shieldTried_) {
        const Transform& self = player.transform();
        const std::vector<Ref<SceneObject>>& traps = traps_.Get([] {
            const std::vector<SceneObject*> found = SceneObject::FindSceneObjectsWithTag(Tag::kTrap);
            return std::vector<Ref<SceneObject>>(found.begin(), found.end());
        });
        for (const Ref<SceneObject>& trap : traps) {
            const Vector3 toTrap = trap->transform().position() - self.position();
            // A dot product of zero or less means the trap is beside or behind the car, where a
            // shield would be wasted.
            if (toTrap.magnitude() > kTrapAhead || Vector3::Dot(toTrap, self.forward()) <= 0.0f) continue;
            shieldTried_ = true;
            return TapPowerUp(ui->invisibilityButton, PowerUpStock::PowerUp::Shield);
        }
    }
}

void Autoplay::TapPowerUp(const Ref<UI::Button>& button, PowerUpStock::PowerUp powerUp) {
    // Nothing in stock: the button offers an advert, which only a player who takes advert
    // offers sits through.
    const bool inStock = PowerUpStock::Count(powerUp) > 0;
    if (!button || !button->sceneObject().activeInHierarchy() || (!inStock && !takeAdvertOffers)) return;
    const auto* rect = button->sceneObject().GetComponent<InterfaceRect>();
    CHECK_OR_RETURN(rect);
    script_.TouchDown(kPowerUpFinger, rect->screenRect().center());
    // The lift comes one frame later, so that the button sees a press and then a release.
    script_.TouchUp(kPowerUpFinger, Time::frameCount + 1);
    lastTapFrame_ = Time::frameCount;
    char line[112];
    std::snprintf(line, sizeof line, "autoplay: %s %s %.1f s into the race (frame %lld)", PowerUpStock::Key(powerUp),
                  inStock ? "fired" : "offer taken", Time::time - raceStart_, static_cast<long long>(Time::frameCount));
    Debug::Log(line);
}

void Autoplay::RaceAgain() {
    UIManager* ui = RaceScreen();
    if (!ui || !ui->levelFailed) return Stop("the level-failed screen went away");
    int lostInARow = 0;
    // Counts back from the newest record to the last race that wasn't lost, so a win clears the
    // count.
    for (auto it = report_->levels.rbegin(); it != report_->levels.rend() && it->lost; ++it) ++lostInARow;
    // With kAttempts at 3, one lost race at the end of the report still allows a retry and two end
    // the run.
    if (lostInARow + 1 >= kAttempts) return Stop("the race was lost " + std::to_string(kAttempts) + " times");
    // False also means the button can't be pressed yet; the phase stays as it is and the next
    // frame tries again.
    if (!TapButton(*ui, RaceScreenLayout::LevelFailed::kRetry)) return;
    // Each retry gets the full time limit again.
    levelDeadline_ = Time::time + kLevelTimeLimit;
    Enter(Phase::ToRace);
}

// Deals with whatever covers the place screen first, one tap per call, and gets to the continue
// button only when no panel is left over it. Declining an offer keeps the phase, so the next call
// looks at the screen afresh.
void Autoplay::PressContinue() {
    if (!GameManager::inst) return Stop("the race scene went away on the place screen");
    if (Time::frameCount - lastTapFrame_ < kTapGapFrames) return;
    UIManager* ui = RaceScreen();
    if (!ui) return Stop("the place screen went away");
    // The unique-car offer covers the place screen on every other win: a person declines it.
    if (Shown(ui->rewardedAdPanel)) {
        TapButton(*ui, RaceScreenLayout::UniqueCar::kClose);
        return;
    }
    // Relies on the report already counting the race just won.
    const bool last = report_->LevelsPlayed() >= report_->levelsWanted;
    // A new car offered for an advert on the way there: declined too.
    if (Shown(ui->newCarAvailable)) {
        TapButton(*ui, RaceScreenLayout::NewCar::kSkipCar);
        return;
    }
    // On a level with coins, continue leads to the level-done screen: a person takes the bonus
    // that needs no advert.
    if (Shown(ui->levelDone)) {
        // CheckPressed enters PlaceScreen again when this panel appears, so the phase time
        // compared below starts from then and not from the end of the race.
        if (last && until_ == Until::LevelDone) {
            // Long enough for the larger bonus to have risen into place.
            if (Time::time - phaseTime_ >= kLevelDoneLook && CanPress(*ui, RaceScreenLayout::LevelDone::kLessCoins)) Complete();
            return;
        }
        if (TapButton(*ui, RaceScreenLayout::LevelDone::kLessCoins)) Enter(Phase::Pressing);
        return;
    }
    if (!ui->placeToFinish) return Stop("the place screen went away");
    if (takeAdvertOffers && !moneyOfferTaken_ && Shown(ui->GetMoreMoneyButton)) {
        // Stays false while the button can't be pressed, so the offer is tried again until a tap
        // is made.
        moneyOfferTaken_ = TapButton(*ui, RaceScreenLayout::PlaceScreen::kMoreMoney);
        return;
    }
    if (last && until_ == Until::PlaceScreen) {
        // Checks the button without tapping it, which leaves the place screen standing when the
        // run ends.
        if (CanPress(*ui, RaceScreenLayout::PlaceScreen::kContinue)) Complete();
        return;
    }
    if (TapButton(*ui, RaceScreenLayout::PlaceScreen::kContinue)) Enter(Phase::Pressing);
}

void Autoplay::Complete() {
    report_->done = true;
    Enter(Phase::Over);
    Application::Quit();
}

// Waits for one of three answers to the last press: the race counts as won, another panel has
// opened, or nothing has happened for more than kResponseFrames frames, which stops the run.
void Autoplay::CheckPressed() {
    if (!GameManager::inst) return Stop("the race scene went away on the place screen");
    // Has to come before the panel check: a level-done panel still on the screen would send the
    // run back to press again.
    if (GameManager::inst->won) return Enter(Phase::Leaving);
    const UIManager& ui = *GameManager::inst->_uiManager;
    if (Shown(ui.levelDone) || Shown(ui.newCarAvailable)) return Enter(Phase::PlaceScreen);
    if (Time::frameCount - phaseFrame_ > kResponseFrames) Stop("pressing continue on the place screen did nothing");
}

void Autoplay::Leave() {
    // The race scene is still there while its GameManager exists, so the garage is looked for only
    // after that has gone.
    if (GameManager::inst) return;
    if (TimedOut()) return;
    if (InGarageScene()) Enter(Phase::InGarage);
}

void Autoplay::Garage() {
    if (!InGarageScene()) return Stop("the garage scene went away on its own");
    // One frame in the garage, so it has read the save and laid out its buttons.
    if (Time::frameCount == phaseFrame_) return;
    GarageController* garage = GarageController::instance.get();
    if (!garage || !garage->selectButton) return Stop("the garage scene has no garage");
    // Happens once per level, as BeginLevel clears the flag. Coming back because RACE did not take
    // keeps the tap count running.
    if (!garageOpened_) {
        garageOpened_ = true;
        garageTaps_ = 0;
        pending_.reset();
        // Also ends a run that asked for the level-done screen when its last level never showed
        // one.
        if (report_->LevelsPlayed() >= report_->levelsWanted) {
            report_->done = true;
            Enter(Phase::Over);
            Application::Quit();
            return;
        }
    }
    if (Time::frameCount - lastTapFrame_ < kTapGapFrames) return;
    // Comes after the tap gap, so a purchase has had kTapGapFrames frames to change the money
    // before it is judged.
    if (!CheckGarageTap(*garage)) return;
    // Counts the passes that get this far, so a shopping policy that never chooses to race ends
    // the run on pass 201.
    if (++garageTaps_ > kGarageTapLimit)
        return Stop("still in the garage after " + std::to_string(kGarageTapLimit) + " taps");
    // The select button's parent is the object under which the garage's other buttons are looked
    // up by name.
    const SceneObject& canvas = garage->selectButton->transform().parent()->sceneObject();
    // The rate-us panel covers the garage on one visit: a person says later.
    if (Shown(garage->ratePlaceholder)) {
        TapButton(canvas, GarageScreenLayout::RatePanel::kLater);
        return;
    }
    const GarageShopper::Step step = GarageShopper::Next(policy_, *garage);
    if (step == GarageShopper::Step::Race) {
        if (!TapButton(canvas, GarageShopper::ButtonOf(step))) return;
        // The next level's time starts when the garage is left, so shopping doesn't use it up.
        levelDeadline_ = Time::time + kLevelTimeLimit;
        Enter(Phase::ToRace);
        return;
    }
    // Moving between cars costs nothing, so only the other steps are remembered with the money
    // held before the tap.
    if (step != GarageShopper::Step::NextCar && step != GarageShopper::Step::PrevCar) {
        pending_ = PendingPurchase{step, garage->money};
    }
    // If no tap was made, the unchanged money would look like a failed purchase on the next pass.
    if (!TapButton(canvas, GarageShopper::ButtonOf(step))) pending_.reset();
}

bool Autoplay::CheckGarageTap(const GarageController& garage) {
    if (!pending_) return true;
    const PendingPurchase asked = *pending_;
    pending_.reset();
    // A purchase has to lower the money: from 500, a balance of 350 passes, while 500 or more
    // stops the run.
    if (garage.money >= asked.money) {
        Stop(std::string("tapping ") + GarageShopper::Name(asked.step) + " in the garage bought nothing");
        return false;
    }
    return true;
}

void Autoplay::BeginLevel() {
    moneyOfferTaken_ = false;
    garageOpened_ = false;
    nitroTried_ = rocketTried_ = shieldTried_ = false;
}

// A tap in frame 100 lifts in frame 101, and code that keeps the gap of 3 taps again from frame
// 103.
void Autoplay::Tap(Vector2 position) {
    script_.TouchDown(kFinger, position);
    script_.TouchUp(kFinger, Time::frameCount + 1);
    lastTapFrame_ = Time::frameCount;
}

// Tells two failures apart: a button that doesn't exist stops the run at once, while one that is
// hidden, disabled or guarded only returns false, so the caller can ask again next frame.
bool Autoplay::CanPress(const SceneObject& screen, const Placement& widget) {
    const SceneObject* found = ScreenNames::Of(screen).Find(widget);
    const auto* button = found ? found->GetComponent<UI::Button>() : nullptr;
    if (!button || !found->GetComponent<InterfaceRect>()) {
        Stop("'" + screen.name + "' has no button '" + widget.name + "'");
        return false;
    }
    // Buttons fade in after a moment, or wait out their guard where another one just was; a
    // press before then is lost.
    if (!found->activeInHierarchy() || !button->IsInteractable() || button->guarded()) {
        // Bounds the wait for a button that never becomes ready by the level's deadline.
        TimedOut();
        return false;
    }
    return true;
}

bool Autoplay::TapButton(const SceneObject& screen, const Placement& widget) {
    if (!CanPress(screen, widget)) return false;
    // CanPress has just found both the widget and its rectangle, so neither is checked again.
    Tap(ScreenNames::Of(screen).Find(widget)->GetComponent<InterfaceRect>()->screenRect().center());
    return true;
}

bool Autoplay::CanPress(const Component& screen, const Placement& widget) {
    return CanPress(screen.sceneObject(), widget);
}

bool Autoplay::TapButton(const Component& screen, const Placement& widget) {
    return TapButton(screen.sceneObject(), widget);
}

void Autoplay::Stop(std::string why) {
    // Names the level being played: with 2 of 5 done it says level 3, and with all 5 done it stays
    // at 5.
    const int number = std::min(report_->LevelsPlayed() + 1, report_->levelsWanted);
    report_->stopped = "level " + std::to_string(number) + " of " + std::to_string(report_->levelsWanted) + ": " +
                       std::move(why);
    Enter(Phase::Over);
    Application::Quit();
}

// Stamps both clocks, since some waits are in game seconds and others in frames. Entering the
// current phase again restarts them.
void Autoplay::Enter(Phase phase) {
    phase_ = phase;
    phaseTime_ = Time::time;
    phaseFrame_ = Time::frameCount;
}

// Stops the run itself when the deadline has passed, so a caller only has to return on true.
bool Autoplay::TimedOut() {
    if (Time::time < levelDeadline_) return false;
    char why[96];
    std::snprintf(why, sizeof why, "not over after the limit of %.0f s of game time", kLevelTimeLimit);
    Stop(why);
    return true;
}
