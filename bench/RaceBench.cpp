// The game as its users run it: the headless autoplay as a whole process, beside plain Bullet
// raycast vehicles doing the same number of fixed steps with the same number of cars on a flat
// plane (the physics floor), and the time a race scene takes to load. The whole-process runs
// are timed after one untimed run, so the tracks' search trees are kept as on any start after a
// player's first.
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/Preferences.h"
#include "race/Finish.h"
#include "scenes/SceneList.h"
#include "support/ChildRun.h"
#include "support/PlainBulletCars.h"
#include "tracking/RaceManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <stdlib.h>

namespace {

// A new empty folder under the system's temporary folder.
std::filesystem::path FreshDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

struct AutoplayRun {
    ChildRun run;
    double realSeconds = 0.0;  // the player's time the run stands for
    double gameSeconds = 0.0;
    double physicsSeconds = 0.0;  // in the engine's physics step; 0 from a build that does not say
    int firstRaceCars = 0;
};

// RACER_BASELINE=/path/to/an/older/racer puts that build's figures beside ours, run in turns
// with ours so both see the same machine load.
const char* Baseline() { return std::getenv("RACER_BASELINE"); }

AutoplayRun Autoplay(int levels, const std::string& binary = RACER_BINARY) {
    const std::filesystem::path dataDir = FreshDir("racer_bench");
    AutoplayRun out;
    out.run = ChildRun::Run({binary, "--headless", "--autoplay", "--autoplay-levels", std::to_string(levels),
                             "--seed", "0", "--scene", "0", "--data-dir", dataDir.string()});
    std::filesystem::remove_all(dataDir);
    std::istringstream lines(out.run.output);
    bool inTable = false, firstTable = true;
    for (std::string line; std::getline(lines, line);) {
        long long frames = 0;
        if (std::sscanf(line.c_str(), "racer: headless run of %lld frames (%lf s real, %lf s game time)", &frames,
                        &out.realSeconds, &out.gameSeconds) == 3)
            continue;
        double framesSeconds = 0.0;
        if (std::sscanf(line.c_str(), "racer: the frames took %lf s, the physics step %lf s of it", &framesSeconds,
                        &out.physicsSeconds) == 2)
            continue;
        if (line.find("  place car") == 0) {
            inTable = firstTable;
            firstTable = false;
        } else if (inTable && line.size() > 2 && (std::isdigit(static_cast<unsigned char>(line[2])) || line[2] == '-')) {
            ++out.firstRaceCars;
        } else {
            inTable = false;
        }
    }
    return out;
}

double PlainBulletSeconds(int cars, int steps) {
    PlainBulletCars plain(cars, PlainBulletCars::Ground::Plane);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) plain.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Level 1 on seed 0, start-up to garage, as one process; then the floor for its cars and steps.
void BM_HeadlessRace(benchmark::State& state) {
    double race = 0.0, floor = 0.0, real = 0.0, baseline = 0.0, physics = 0.0;
    Autoplay(1);
    for (auto _ : state) {
        const AutoplayRun run = Autoplay(1);
        if (run.run.exitCode != 0 || run.firstRaceCars == 0) {
            state.SkipWithError("the autoplayed race did not reach the garage");
            return;
        }
        const int steps = static_cast<int>(std::lround(run.gameSeconds / PlainBulletCars::kStep));
        race += run.run.seconds;
        physics += run.physicsSeconds;
        floor += PlainBulletSeconds(run.firstRaceCars, steps);
        real += run.realSeconds;
        state.counters["cars"] = run.firstRaceCars;
        state.counters["steps"] = steps;
        if (Baseline()) baseline += Autoplay(1, Baseline()).run.seconds;
    }
    const double n = static_cast<double>(state.iterations());
    if (Baseline()) {
        state.counters["baseline_s"] = baseline / n;
        state.counters["baseline_x_real_time"] = real / baseline;
    }
    state.counters["race_s"] = race / n;
    state.counters["bullet_s"] = floor / n;
    state.counters["ratio"] = race / floor;
    state.counters["x_real_time"] = real / race;
    // The engine's physics step alone, in the same runs: the most speed any frame work can give.
    state.counters["physics_s"] = physics / n;
    state.counters["physics_ratio"] = physics / floor;
    state.counters["physics_x_real_time"] = real / physics;
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The 15-level autoplay through the garage each time: speed against the player's time, the same
// for its physics step alone, and the most memory the process held.
void BM_Autoplay15(benchmark::State& state) {
    double seconds = 0.0, real = 0.0, baseline = 0.0, physics = 0.0;
    long peak = 0, baselinePeak = 0;
    Autoplay(15);
    for (auto _ : state) {
        const AutoplayRun run = Autoplay(15);
        if (run.run.exitCode != 0) {
            state.SkipWithError("the 15-level autoplay stopped short");
            return;
        }
        seconds += run.run.seconds;
        real += run.realSeconds;
        physics += run.physicsSeconds;
        peak = std::max(peak, run.run.peakKilobytes);
        if (Baseline()) {
            const AutoplayRun before = Autoplay(15, Baseline());
            baseline += before.run.seconds;
            baselinePeak = std::max(baselinePeak, before.run.peakKilobytes);
        }
    }
    if (Baseline()) {
        state.counters["baseline_x_real_time"] = real / baseline;
        state.counters["baseline_peak_MB"] = static_cast<double>(baselinePeak) / 1024.0;
    }
    state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = real / seconds;
    state.counters["physics_x_real_time"] = real / physics;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_Autoplay15)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

struct LoadTimes {
    double toLevel = 0.0;
    double toGarage = 0.0;
    bool reachedGarage = false;
};

// Start-up (first run) to the first level's first frame, then on to the garage, in one process
// with headless scenes, on a fresh data folder.
LoadTimes LoadLevelAndGarage() {
    const std::filesystem::path dataDir = FreshDir("racer_bench_load");
    Engine::Get().Reset();
    RaceManager::OnComparePos.Clear();
    Finish::OnDetectEventPlayer.Clear();
    Application::SetDataFolder(dataDir.string());
    Preferences::Open((dataDir / "prefs.json").string());
    RegisterScenes();

    const auto start = std::chrono::steady_clock::now();
    Engine::Get().LoadSceneNow(0);
    for (int frame = 0; frame < 10 && Engine::Get().activeScene().buildIndex() != 1; ++frame)
        Engine::Get().Frame(1.0f / 60.0f);
    // Loaded means ready to step: the level's colliders are in the physics world.
    Engine::Get().GetSystem<PhysicsWorld>().Flush();
    const auto level = std::chrono::steady_clock::now();
    Engine::Get().LoadSceneNow(16);
    Engine::Get().Frame(1.0f / 60.0f);
    const auto garage = std::chrono::steady_clock::now();

    LoadTimes times;
    times.reachedGarage = Engine::Get().activeScene().buildIndex() == 16;
    times.toLevel = std::chrono::duration<double>(level - start).count();
    times.toGarage = std::chrono::duration<double>(garage - level).count();
    Engine::Get().Reset();
    Preferences::Close();
    std::filesystem::remove_all(dataDir);
    return times;
}

// The loads with no kept search trees (argument 0), and with them kept by an untimed load
// first (1), as on any start after a player's first.
void BM_SceneLoad(benchmark::State& state) {
    const bool keptTrees = state.range(0) == 1;
    const std::filesystem::path trees = keptTrees ? FreshDir("racer_bench_trees") : std::filesystem::path();
    Physics::SetTreeCacheFolder(trees.string());
    if (keptTrees) LoadLevelAndGarage();
    double toLevel = 0.0, toGarage = 0.0;
    for (auto _ : state) {
        const LoadTimes times = LoadLevelAndGarage();
        if (!times.reachedGarage) state.SkipWithError("the garage did not load");
        toLevel += times.toLevel;
        toGarage += times.toGarage;
    }
    Physics::SetTreeCacheFolder({});
    if (keptTrees) std::filesystem::remove_all(trees);
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_to_level_ms"] = toLevel / n * 1e3;
    state.counters["level_to_garage_ms"] = toGarage / n * 1e3;
}
BENCHMARK(BM_SceneLoad)->ArgName("kept_trees")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
