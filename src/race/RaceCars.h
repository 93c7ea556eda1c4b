#pragma once

#include "platform/core/Object.h"

#include <string>
#include <vector>

class SceneObject;
class Transform;
namespace SaveManger {
class SaveManager;
struct SaveState;
}  // namespace SaveManger

// The race's cars from start to stop: spawned at their starts and held there until the first
// touch releases them, and stood still when the race is lost.
class RaceCars {
public:
    // One bot per start, cloned from the template of the same index and held there. All are
    // tuned alike for `difficulty` and painted at random. A start without a template stays empty.
    static std::vector<Ref<SceneObject>> SpawnBots(const std::vector<Ref<SceneObject>>& templates,
                                                   const std::vector<Ref<SceneObject>>& starts, float difficulty);
    // The model named `carName`; a name this build has no model for races the first model.
    static const SceneObject& PlayerModel(const std::vector<Ref<SceneObject>>& models, const std::string& carName);
    // A clone of `model` at `start`, on the player's layer, held there.
    static SceneObject& SpawnPlayer(const SceneObject& model, const Transform& start);
    // Engine, top speed, grip and its own paint from the save's stats of its current car.
    static void Tune(SceneObject& car, const SaveManger::SaveState& save);
    // The next start spawns the save's current car: the chosen one becomes it, owned.
    static void ChooseForNextRace(const std::string& id, const std::vector<Ref<SceneObject>>& models,
                                  const SaveManger::SaveManager& save);

    // Held, a car can settle and turn but not move over the ground.
    static void Hold(SceneObject& car);
    static void Release(SceneObject& car);
    // A bot's own driver at the wheel, or not.
    static void SetDriving(SceneObject& bot, bool driving);
    // Where it is, for good: no driver, no speed, moved by nothing.
    static void Stop(SceneObject& car);
};
