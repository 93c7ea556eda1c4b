/*
 * Sets up checkpoint tracking without physics driving, so a test decides exactly which car enters
 * which marker and when. BuildRace creates the manager, checkpoints and cars, runs one frame and
 * has the manager collect the cars. Car and Cross then index the manager's lists, so they are
 * usable only after BuildRace.
 */
#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "race/GameConstants.h"
#include "support/EngineTest.h"
#include "tracking/CarCpManager.h"
#include "tracking/RaceManager.h"

#include <string>
#include <vector>

struct RaceLayout {
    std::vector<float> headings;  // yaw of checkpoint k, degrees; 0 for the rest
    // Lets a test check that results do not depend on the order in which cars were created.
    bool playerCreatedFirst = false;
};

// A race scene reduced to what checkpoint tracking needs: a RaceManager with a marker template
// and checkpoints, and cars (bots first, then the player) carrying CarCpManager.
class RaceFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = Engine::Get().activeScene();
        // Registered before BuildRace, which tags the manager and the bots.
        for (const char* tag : {"Bot", "RaceManager", "Check0", "Check1", "Check2", "Check3", "Check4"}) scene.AddTag(tag);
    }
    RaceManager& BuildRace(int bots, const std::vector<Vector3>& checkpoints, const RaceLayout& layout = {}) {
        Scene& scene = Engine::Get().activeScene();
        SceneObject* holder = SceneObject::Create("RaceManager");
        holder->SetTag(Tag::kRaceManager);
        auto* race = holder->AddComponent<RaceManager>();
        SceneObject* marker = scene.CreateTemplate("cp");
        marker->AddComponent<BoxCollider>()->SetIsTrigger(true);
        race->cp = marker;
        SceneObject* checkpointsHolder = SceneObject::Create("CheckpointsHolder");
        for (size_t k = 0; k < checkpoints.size(); ++k) {
            Transform& checkpoint = checkpointsHolder->CreateChild("checkpoint" + std::to_string(k))->transform();
            checkpoint.SetPosition(checkpoints[k]);
            if (k < layout.headings.size()) checkpoint.SetRotation(Quaternion::Euler(0, layout.headings[k], 0));
        }
        race->checkpointHolder = checkpointsHolder;
        if (layout.playerCreatedFirst) AddCar("player", "Player");
        for (int i = 0; i < bots; ++i) AddCar("bot" + std::to_string(i), "Bot");
        if (!layout.playerCreatedFirst) AddCar("player", "Player");
        // The new components get their first frame before FindAllCars, which is called by hand
        // here.
        RunFrames(1);
        race->FindAllCars();
        return *race;
    }

    // `number` is a position in race.cars, not a creation index, and is not range-checked.
    CarCpManager& Car(RaceManager& race, int number) {
        return *race.cars[static_cast<size_t>(number)]->GetComponent<CarCpManager>();
    }
    // The car drives through the trigger volume of the given marker.
    void Cross(CarCpManager& car, RaceManager& race, int markerOfCar) {
        // Calls the handler directly, since these cars have no collider or rigidbody to set off a
        // trigger.
        car.OnTriggerEnter(*race.checkpointForEachCar[static_cast<size_t>(markerOfCar)]->GetComponent<BoxCollider>());
    }

private:
    void AddCar(const std::string& name, const std::string& tag) {
        SceneObject* car = SceneObject::Create(name);
        car->SetTag(tag);
        car->AddComponent<CarCpManager>();
    }
};
