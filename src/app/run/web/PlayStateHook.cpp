#include "economy/SaveFile.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"
#include "vehicle/Speedometer.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// What a player sees of the game this frame: the scene, the speedometer, the place in the race
// and the save's money and level. "speed" and "place" are null outside a race.
std::string PlayStateJson() {
    nlohmann::json state;
    const Scene& scene = SceneManager::GetActiveScene();
    state["scene"] = scene.buildIndex();
    state["sceneName"] = scene.name();
    const Speedometer* speedometer = FindComponent<Speedometer>();
    state["speed"] = speedometer ? nlohmann::json(static_cast<int>(speedometer->speed)) : nlohmann::json();
    state["place"] = nullptr;
    state["cars"] = nullptr;
    if (const RaceManager* race = FindComponent<RaceManager>(); race && !race->cars.empty() && race->cars.back()) {
        // The player's car is registered after every bot.
        if (const CarCpManager* player = race->cars.back()->GetComponent<CarCpManager>()) {
            state["place"] = player->carPosition;
            state["cars"] = race->totalCars;
        }
    }
    const SaveManger::SaveState save = SaveManger::SaveFile::Read(SaveManger::SaveFile::Path()).state;
    state["money"] = save.m_money;
    state["level"] = save.lvlIndex;
    return state.dump();
}

}  // namespace

// The page's window.racerState() reads this (web/shell.html), for its tests. The text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* racer_play_state() {
    static std::string state;
    state = PlayStateJson();
    return state.c_str();
}
