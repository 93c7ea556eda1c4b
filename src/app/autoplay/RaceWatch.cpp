/*
 * Observes the game once per frame and fills the shared report, moving from start screen to race
 * to garage and round again. The start screen is copied each frame until the race starts,
 * WatchRace then refreshes the newest level entry, and End closes it with the cars still out.
 * After that, either the loss screen has been seen and a retry is expected, or WaitForGarage
 * records the save and WatchGarage logs spending. Most steps write to the last level in the
 * report, so one must have been pushed by Begin first.
 */
#include "app/autoplay/RaceWatch.h"

#include "app/autoplay/RaceScreens.h"
#include "economy/CarStats.h"
#include "economy/Money.h"
#include "economy/SaveManager.h"
#include "garage/GarageController.h"
#include "garage/GaragePurchase.h"
#include "platform/ads/HouseAdPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/Finish.h"
#include "race/GameManager.h"
#include "race/PowerUpStock.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"
#include "tracking/Respawner.h"
#include "ui/UIManager.h"
#include "vehicle/Car.h"

#include <algorithm>

namespace {

// The order is shared with stock_ and with the `fired` array in WatchRace; reorder all of them
// together.
constexpr PowerUpStock::PowerUp kPowerUps[] = {PowerUpStock::PowerUp::Nitro, PowerUpStock::PowerUp::Rocket,
                                               PowerUpStock::PowerUp::Shield};

// Gives zeros when no save manager is found.
AutoplayReport::Save ReadSave() {
    const auto* saves = FindComponent<SaveManger::SaveManager>();
    if (!saves) return {};
    const SaveManger::SaveState save = saves->ReadSaveFromJson();
    return {save.m_money, save.lvlIndex, save.lvlCount};
}

AutoplayReport::CarAtStart CarAtStart(const SceneObject& car) {
    AutoplayReport::CarAtStart start;
    const auto* stats = car.GetComponent<CarStats>();
    start.name = stats ? stats->m_carName : car.name;
    if (const auto* vehicle = car.GetComponent<VehicleController>()) {
        start.torque = vehicle->fullTorqueOverAllWheels;
        start.topSpeed = vehicle->topSpeed;
        // The report holds one stiffness for the car, so the last wheel present supplies it.
        for (const Ref<WheelCollider>& wheel : vehicle->wheelColliders)
            if (wheel) start.wheelStiffness = wheel->sidewaysFriction.stiffness;
    }
    if (auto* renderer = car.GetComponent<MeshRenderer>(); renderer && renderer->sharedMaterial()) {
        const glm::vec4 paint = renderer->sharedMaterial()->color;
        for (int i = 0; i < 4; ++i) start.paint[i] = paint[i];
    }
    return start;
}

// The name a car goes by in the results: its identity, or its object's name without "(Clone)".
std::string ResultName(const SceneObject& car) {
    const auto* id = car.GetComponent<CarCollition>();
    std::string name = id && !id->id.empty() ? id->id : car.name;
    // Cuts from the last "(Clone)" to the end, so "Taxi(Clone)" becomes "Taxi".
    if (const auto clone = name.rfind("(Clone)"); clone != std::string::npos) name.erase(clone);
    return name;
}

}  // namespace

RaceWatch& RaceWatch::Install(std::shared_ptr<AutoplayReport> report) {
    auto system = std::make_unique<RaceWatch>(std::move(report));
    // Taken before the move; the object itself stays put when its unique_ptr changes hands, so the
    // reference remains good while the engine keeps the system.
    RaceWatch& watch = *system;
    Engine::Get().AddSystem(std::move(system));
    return watch;
}

void RaceWatch::BeforeUpdate() {
    // An advert panel suspends all watching, and the flags below let it resume where it was.
    if (advert_.Get([] { return Ref<HouseAdPanel>(FindComponent<HouseAdPanel>()); })) return;
    if (racing_) return WatchRace();
    if (leaving_) return WaitForGarage();
    WatchGarage();
    LookAtStartScreen();
}

void RaceWatch::LookAtStartScreen() {
    const GameManager* game = GameManager::inst.get();
    // Must precede the StartScreen check, which returns null once the race has started and would
    // discard the copy Begin needs.
    if (startScreen_ && game && game->gameStarted) return Begin();
    if (!RaceScreens::StartScreen()) {
        startScreen_.reset();
        return;
    }
    // Kept frame by frame: the input that starts the race arrives in the last frame it stands.
    StartScreen screen;
    AutoplayReport::Level& level = screen.level;
    level.scene = SceneManager::GetActiveScene().buildIndex();
    level.before = ReadSave();
    level.routeLength = RaceManager::GetAllDistance();
    level.checkpoints = static_cast<int>(RaceManager::checkpointPositions.size());
    const auto add = [&](SceneObject& car, bool player) {
        screen.cars.push_back({&car, {.name = ResultName(car), .player = player}});
    };
    // Bots go in before the player, an order End keeps for cars at equal distance.
    for (const Ref<SceneObject>& bot : game->carCloneList)
        if (bot) add(*bot, false);
    add(game->currentCar->sceneObject(), true);
    level.carAtStart = CarAtStart(game->currentCar->sceneObject());
    // The last copy's time becomes the race's zero point.
    screen.time = Time::time;
    startScreen_ = std::move(screen);
}

void RaceWatch::Begin() {
    // A failed race is marked lost only here, once another attempt really begins; a loss that ends
    // the run stays unmarked.
    if (failed_ && !report_->levels.empty()) report_->levels.back().lost = true;
    failed_ = false;
    garage_.reset();
    report_->levels.push_back(std::move(startScreen_->level));
    cars_ = std::move(startScreen_->cars);
    raceStart_ = startScreen_->time;
    startScreen_.reset();
    arrivals_ = 0;
    // Sets the baseline, so that only drops during this race count as power-ups fired.
    for (size_t i = 0; i < stock_.size(); ++i) stock_[i] = PowerUpStock::Count(kPowerUps[i]);
    racing_ = true;
    // Watches in the same frame, so nothing that happens on the first one is missed.
    WatchRace();
}

void RaceWatch::WatchRace() {
    const GameManager* game = GameManager::inst.get();
    // The race scene has gone, so the entry closes with the figures of the last frame that had
    // one.
    if (!game) {
        End();
        leaving_ = true;
        return WaitForGarage();
    }
    AutoplayReport::Level& level = report_->levels.back();
    AutoplayReport::Player& figures = level.player;
    // Figures are overwritten each frame, so a part that is absent leaves its last value standing.
    if (game->coinsOnLevel) figures.coins = game->coinsOnLevel->Amount();
    if (game->hasHearts) figures.heartsLost = std::clamp(UIManager::kHearts - game->heartsAmount, 0, UIManager::kHearts);
    if (game->currentCar)
        if (const auto* respawner = game->currentCar->sceneObject().GetComponent<Respawner>())
            figures.respawns = respawner->respawnCount;
    int* fired[] = {&figures.nitro, &figures.rocket, &figures.shield};
    for (size_t i = 0; i < stock_.size(); ++i) {
        const int now = PowerUpStock::Count(kPowerUps[i]);
        // A drop from 3 to 1 adds 2 fired; a rise only moves the baseline.
        if (now < stock_[i]) *fired[i] += stock_[i] - now;
        stock_[i] = now;
    }
    for (Watched& watched : cars_) {
        // A finished car's result is frozen, so driving on past the line doesn't alter it.
        if (!watched.car || watched.result.finished) continue;
        if (const auto* tracker = watched.car->GetComponent<WaypointProgressTracker>())
            watched.result.distance = tracker->progressDistance;
        if (const auto* checkpoints = watched.car->GetComponent<CarCpManager>())
            watched.result.checkpoint = checkpoints->cpCrossed;
    }
    if (const Finish* finish = Finish::instance.get()) {
        // The line keeps its arrivals in order; only the new ones need a time.
        for (; arrivals_ < finish->cars.size(); ++arrivals_) {
            const Car* arrived = finish->cars[arrivals_].get();
            // The index has moved on by the next pass, so an empty entry is not looked at again.
            if (!arrived) continue;
            for (Watched& watched : cars_) {
                if (watched.car.get() != &arrived->sceneObject()) continue;
                watched.result.finished = true;
                // A race begun at 12.5 and an arrival at 75.0 give 62.5 seconds.
                watched.result.time = static_cast<float>(Time::time - raceStart_);
                watched.result.distance = level.routeLength;
                // Pushing at arrival puts the finishers first and in order, which the report's
                // place numbers rely on.
                level.cars.push_back(watched.result);
            }
        }
    }
    const UIManager* ui = game->_uiManager.get();
    // Checked after the arrivals, so a car crossing the line in this same frame still gets its
    // time.
    if (ui && RaceScreens::Shown(ui->levelFailed)) {
        End();
        failed_ = true;
    }
}

void RaceWatch::End() {
    std::vector<AutoplayReport::Car> behind;
    for (const Watched& watched : cars_)
        if (!watched.result.finished) behind.push_back(watched.result);
    // Furthest first: 400 m and 650 m are listed as 650, 400.
    std::stable_sort(behind.begin(), behind.end(), [](const auto& a, const auto& b) { return a.distance > b.distance; });
    AutoplayReport::Level& level = report_->levels.back();
    level.cars.insert(level.cars.end(), behind.begin(), behind.end());
    // Emptying the list and dropping racing_ keep the same cars from being added twice.
    cars_.clear();
    racing_ = false;
}

void RaceWatch::WaitForGarage() {
    if (GameManager::inst || !RaceScreens::InGarageScene()) return;
    // The garage has read the save once it has had a frame of its own.
    if (!garageShown_) {
        // Seen first in frame 500, the garage has its save read in frame 501 at the earliest.
        garageShown_ = Time::frameCount;
        return;
    }
    if (Time::frameCount == *garageShown_) return;
    AutoplayReport::Level& level = report_->levels.back();
    level.after = ReadSave();
    // Must be set before WatchGarage below, which ignores a garage the last level hasn't reached.
    level.reachedGarage = true;
    leaving_ = false;
    garageShown_.reset();
    // Takes the first snapshot at once, as a purchase can only be told by comparison with an
    // earlier frame.
    WatchGarage();
}

void RaceWatch::WatchGarage() {
    const GarageController* garage = GarageController::instance.get();
    if (!garage || !RaceScreens::InGarageScene() || report_->levels.empty() || !report_->levels.back().reachedGarage) {
        // Dropping the snapshot keeps money from one visit from being compared with the next.
        garage_.reset();
        return;
    }
    Garage now;
    now.money = garage->money;
    const SceneObject* shown = garage->shownCar();
    now.car = shown ? shown->name : "";
    now.owned = shown && garage->IsOwned(shown);
    if (const CarStats* stats = garage->shownStats())
        for (size_t i = 0; i < now.stats.size(); ++i) now.stats[i] = GaragePurchase::Value(*stats, GaragePurchase::kStats[i]);
    // Only a fall in money counts as buying: 900 down to 650 logs a price of 250.
    if (garage_ && now.money < garage_->money) {
        // What changed on the car shown with the money says what was bought.
        std::string what = "paint";
        if (now.car == garage_->car && now.owned && !garage_->owned) what = "car";
        else if (now.car == garage_->car)
            for (size_t i = 0; i < now.stats.size(); ++i)
                if (now.stats[i] > garage_->stats[i]) what = i == 0 ? "torque" : i == 1 ? "top speed" : "handling";
        report_->levels.back().purchases.push_back({what, garage_->car, garage_->money - now.money});
    }
    garage_ = std::move(now);
}

void RaceWatch::EndRun() {
    // Outside a race this does nothing, as End needs an open entry at the back of the report.
    if (racing_) End();
}
