#pragma once

#include "app/autoplay/AutoplayReport.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/KeptSearch.h"
#include "platform/core/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class HouseAdPanel;
class SceneObject;

// Writes down the races of a run, whoever plays them (the autoplay's finger, a person, a
// replay), from what the game shows alone: a race begins with the input that leaves its start
// screen; every car's arrival and how far the rest got; the player's coins, respawns, hearts
// and power-ups fired; the save before the race and when the garage after it opens; and what
// that garage sold. A lost race ends on its level-failed screen and is marked lost once it is
// raced again. Nothing moves behind a full-screen advert, so those frames are not looked at.
class RaceWatch final : public EngineSystem {
public:
    // Adds the system, which fills `report` in as the run goes on.
    static RaceWatch& Install(std::shared_ptr<AutoplayReport> report);

    explicit RaceWatch(std::shared_ptr<AutoplayReport> report) : report_(std::move(report)) {}

    // After the input pump, so the frame's input has reached the game it looks at.
    int order() const override { return -50; }
    void BeforeUpdate() override;
    // The run is over: a race under way ends where it stood in the last frame.
    void EndRun();

private:
    struct Watched {
        Ref<SceneObject> car;
        AutoplayReport::Car result;
    };
    // The start screen as it stood in the last frame before the race began.
    struct StartScreen {
        AutoplayReport::Level level;
        std::vector<Watched> cars;
        double time = 0.0;
    };
    // What the garage showed in the last frame looked at.
    struct Garage {
        int32_t money = 0;
        std::string car;
        bool owned = false;
        std::array<float, 3> stats{};
    };

    void LookAtStartScreen();
    void Begin();
    void WatchRace();
    void End();
    void WaitForGarage();
    void WatchGarage();

    std::shared_ptr<AutoplayReport> report_;
    std::optional<StartScreen> startScreen_;
    bool racing_ = false;
    // The last race ended on its level-failed screen.
    bool failed_ = false;
    // A race was won and the garage after it has not opened yet: the frame it first showed.
    bool leaving_ = false;
    std::optional<int64_t> garageShown_;
    std::optional<Garage> garage_;
    double raceStart_ = 0.0;
    std::vector<Watched> cars_;
    size_t arrivals_ = 0;
    std::array<int, 3> stock_{};
    KeptSearch<Ref<HouseAdPanel>> advert_;
};
