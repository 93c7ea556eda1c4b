/*
 * Spawns, tunes, holds and stops the race's cars by setting components on scene objects, keeping
 * no state between calls. SpawnBots writes paint and tuning into each template before cloning it,
 * while the player's model stays const and Tune is handed the car to change. Both spawns end in
 * Hold, so a car needs Release before it can move over the ground. Stop works differently, by
 * making the body kinematic, and Release does not undo that.
 */
#include "race/RaceCars.h"

#include "economy/PreferenceKeys.h"
#include "economy/SaveManager.h"
#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Random.h"
#include "platform/log/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/vehicle/AiDriver.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"
#include "race/BotDifficulty.h"
#include "race/GameConstants.h"
#include "vehicle/CarPathController.h"

#include <algorithm>

namespace {
// Skips unset entries and returns the first match. The pointer leads into `models`, so it holds
// only while that vector is unchanged.
const Ref<SceneObject>* Named(const std::vector<Ref<SceneObject>>& models, const std::string& name) {
    const auto model =
        std::find_if(models.begin(), models.end(), [&](const Ref<SceneObject>& t) { return t && t->name == name; });
    return model == models.end() ? nullptr : &*model;
}
}  // namespace

std::vector<Ref<SceneObject>> RaceCars::SpawnBots(const std::vector<Ref<SceneObject>>& templates,
                                                  const std::vector<Ref<SceneObject>>& starts, float difficulty) {
    std::vector<Ref<SceneObject>> bots;
    for (size_t i = 0; i < starts.size(); ++i) {
        if (i >= templates.size() || !templates[i]) {
            // Scene data short of bot templates: race the bots that have one rather than crash.
            Debug::LogError("RaceCars: no bot template for start position " + std::to_string(i) +
                            "; that start stays empty");
            // The result can be shorter than `starts`, so its indices need not match: with three
            // starts and no second template, bots[1] stands at the third start.
            continue;
        }
        SceneObject& model = *templates[i];
        // The paint is shared by the template and its clones: all bots wear the colour drawn last.
        if (auto* renderer = model.GetComponentInChildren<MeshRenderer>())
            if (auto paint = renderer->sharedMaterial()) {
                const Color c = Random::ColorHSV(0, 1, 0, 1, 0, 1, 1, 1);
                paint->color = {c.r, c.g, c.b, c.a};
            }
        // The tuning goes on the template before Instantiate so that the clone starts with it; the
        // template keeps it afterwards. A template needs a VehicleController.
        auto* controller = model.GetComponent<VehicleController>();
        controller->topSpeed = BotDifficulty::TopSpeed(difficulty);
        controller->fullTorqueOverAllWheels = BotDifficulty::Torque(difficulty);
        const Transform& start = starts[i]->transform();
        SceneObject* clone = Instantiate(model, start.position(), start.rotation());
        Hold(*clone);
        bots.emplace_back(clone);
    }
    return bots;
}

const SceneObject& RaceCars::PlayerModel(const std::vector<Ref<SceneObject>>& models, const std::string& carName) {
    if (const Ref<SceneObject>* named = Named(models, carName)) return **named;
    // The fallback below needs a first model, so an empty list or an unset first entry stops here.
    CHECK_OR_STOP(!models.empty() && models.front());
    // A save naming a car this build does not have: race the first model rather than crash.
    Debug::LogError("no car model named '" + carName + "'; racing '" + models.front()->name + "' instead");
    return *models.front();
}

SceneObject& RaceCars::SpawnPlayer(const SceneObject& model, const Transform& start) {
    SceneObject* clone = Instantiate(model);
    auto* body = clone->GetComponent<Rigidbody>();
    // Position and rotation are each given to the body and to the transform, so physics and scene
    // agree on the pose from the start.
    if (body) body->SetPosition(start.position());
    clone->transform().SetPosition(start.position());
    if (body) body->SetRotation(start.rotation());
    clone->transform().SetRotation(start.rotation());
    clone->SetLayer(PhysicsLayer::kPlayer);
    // Switched on explicitly, whether or not the model itself is active.
    clone->SetActive(true);
    Hold(*clone);
    return *clone;
}

void RaceCars::Tune(SceneObject& car, const SaveManger::SaveState& save) {
    // The entry is found by the save's current car name, not by the name of `car`. When
    // PlayerModel fell back to another model, that model therefore gets the stats stored for the
    // saved name.
    const auto entry = std::find_if(save.m_carsStats.begin(), save.m_carsStats.end(),
                                    [&](const auto& s) { return s.m_carName == save.currentCarName; });
    if (entry == save.m_carsStats.end()) {
        Debug::LogError("save has no stats for car '" + save.currentCarName + "'; the car keeps its own tuning");
        return;
    }
    Debug::Log(save.currentCarName);
    auto* controller = car.GetComponent<VehicleController>();
    controller->fullTorqueOverAllWheels = entry->m_engineTorque;
    controller->topSpeed = entry->m_topSpeed;
    // Only the sideways stiffness is replaced; the wheels' other friction values stay. Unset
    // wheels are skipped.
    for (const Ref<WheelCollider>& wheel : controller->wheelColliders)
        if (wheel) wheel->sidewaysFriction.stiffness = entry->m_wheelStiffness;
    if (auto* renderer = car.GetComponentInChildren<MeshRenderer>()) {
        const Color& c = entry->m_carColor;
        // Painted through material(), not the sharedMaterial() that SpawnBots uses, so the colour
        // belongs to this car alone.
        renderer->material().color = {c.r, c.g, c.b, c.a};
    }
}

void RaceCars::ChooseForNextRace(const std::string& id, const std::vector<Ref<SceneObject>>& models,
                                 const SaveManger::SaveManager& save) {
    // Written before the lookup, so the preference holds `id` even when no model matches and the
    // save is left alone.
    Preferences::SetString(PreferenceKeys::kCurrentCar, id);
    const Ref<SceneObject>* model = Named(models, id);
    if (!model) {
        Debug::LogError("RaceCars: no car model named '" + id + "'; the next race keeps the saved car");
        return;
    }
    // The money is read from the save and handed straight back, so choosing a car does not change
    // it.
    save.SaveData(nullptr, id, **model, save.ReadSaveFromJson().m_money);
}

void RaceCars::Hold(SceneObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>())
        body->SetConstraints(FrozenAxes::FreezePositionX | FrozenAxes::FreezePositionZ);
}

void RaceCars::Release(SceneObject& car) {
    // Clears the whole set of constraints, not just the two that Hold put on.
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetConstraints(FrozenAxes::None);
}

void RaceCars::SetDriving(SceneObject& bot, bool driving) {
    if (auto* driver = bot.GetComponent<AiDriver>()) driver->SetEnabled(driving);
}

void RaceCars::Stop(SceneObject& car) {
    // Each driver component is optional, so the same call serves cars driven by either one.
    if (auto* driver = car.GetComponent<AiDriver>()) driver->SetEnabled(false);
    if (auto* driver = car.GetComponent<CarPathController>()) driver->SetEnabled(false);
    if (auto* body = car.GetComponent<Rigidbody>()) {
        // The speeds are cleared before the body turns kinematic, so no motion is left over from
        // the race.
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
        body->SetIsKinematic(true);
    }
}
