/*
 * Handles each collider that enters the finish volume in one pass: the car's arrival is recorded,
 * the player's arrival is announced, and then the tagged car is parked. The cars list carries the
 * result between the steps, since the player's place is read from it. GameManager's currentCar
 * tells which car is the player's, and its gameStarted and touchControl are switched off here.
 * Parking claims a slot, starts the tweens and takes the car out of physics.
 */
#include "race/Finish.h"

#include "platform/camera/FollowCamera.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "race/FinishPositionController.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "vehicle/Car.h"
#include "vehicle/TouchScreenController.h"

#include <algorithm>

namespace {
// The statics outlive a scene, so the hook drops the instance and the event's listeners when the
// engine resets; otherwise both would carry over.
const bool kStaticsReset = Engine::AddResetHook([] {
    Finish::instance = {};
    Finish::OnDetectEventPlayer.Clear();
});
}  // namespace

namespace {

bool IsPlayerCar(const SceneObject& root) {
    const GameManager* game = GameManager::inst.get();
    return game && game->currentCar && &game->currentCar->sceneObject() == &root;
}

// WheelSolver::Step returns early for a body that is not dynamic, so suspension and tyre forces
// stop acting on a kinematic car and do not work against the parking tween.
void TakeOutOfPhysics(SceneObject& car) {
    if (auto* body = car.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    if (auto* hull = car.GetComponent<MeshCollider>()) hull->SetEnabled(false);
}

}  // namespace

void Finish::Awake() { instance = this; }

void Finish::Start() {
    if (auto* renderer = sceneObject().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
}

void Finish::OnTriggerEnter(Collider& other) {
    SceneObject& entered = other.sceneObject();
    if (entered.CompareTag("Rocket")) Destroy(&entered);

    // The collider may sit on a child, so the Car is looked up on the root, while the tags are
    // tested on the entered object itself.
    SceneObject& root = entered.transform().root().sceneObject();
    Car* car = root.GetComponent<Car>();
    // Must run before OnPlayerArrived, which looks the car up in the list this fills.
    if (car) RecordArrival(*car);
    if (IsPlayerCar(root)) OnPlayerArrived(car);

    if (entered.CompareTag(Tag::kBot)) {
        // GameManager::GetClosestEnemy skips bots with this cleared, so rockets no longer pick a
        // finished one.
        if (auto* tracker = entered.GetComponent<CarCpManager>()) tracker->isTarget = false;
        Park(entered);
    }
    if (entered.CompareTag(Tag::kPlayer)) {
        if (GameManager* game = GameManager::inst.get()) {
            game->gameStarted = false;
            if (game->touchControl) game->touchControl->SetActive(false);
        }
        Park(entered);
        MoveCamera();
    }
}

void Finish::RecordArrival(Car& car) {
    // A car that enters again keeps its first place.
    if (std::find(cars.begin(), cars.end(), Ref<Car>(car)) == cars.end()) cars.emplace_back(car);
}

void Finish::OnPlayerArrived(Car* car) {
    if (car) {
        const auto entry = std::find(cars.begin(), cars.end(), Ref<Car>(car));
        // The third car to arrive has index 2, so finishCount becomes 2.
        finishCount = static_cast<int>(entry - cars.begin());
    }
    OnDetectEventPlayer.Invoke();
    for (const Ref<ParticleSystem>& effect : effectsOnEnd)
        if (effect) effect->Play();
}

void Finish::Park(SceneObject& car) {
    const auto slot = std::find_if(positions.begin(), positions.end(),
                                   [](const Ref<FinishPositionController>& s) { return s && s->isFree; });
    if (slot == positions.end()) {
        // Better a car standing on the line than one driving on past the end of the level.
        Debug::LogWarning("Finish '" + sceneObject().name + "': no free parking slot for '" + car.name +
                          "'; it stops where it crossed");
        if (auto* body = car.GetComponent<Rigidbody>()) {
            body->SetVelocity(Vector3::zero);
            body->SetAngularVelocity(Vector3::zero);
        }
        TakeOutOfPhysics(car);
        return;
    }
    FinishPositionController& place = **slot;
    // Claimed before the car gets there, so the next one to arrive takes another slot.
    place.isFree = false;
    const Transform& at = place.transform();
    Tween::MoveTo(car, TweenArgs{{"position", at.position()},
                                 {"lookTarget", at.position()},
                                 {"time", kParkTime},
                                 {"easetype", EaseType::linear}});
    Tween::RotateTo(car,
                    TweenArgs{{"rotation", at.eulerAngles()}, {"time", kParkTime}, {"easetype", EaseType::linear}});
    TakeOutOfPhysics(car);
}

void Finish::MoveCamera() {
    Camera* camera = Camera::main();
    if (!camera || !moveTo || !lookAt) {
        Debug::LogError("Finish '" + sceneObject().name + "': " +
                        (camera ? "no camera viewpoint (moveTo, lookAt) is set" : "the scene has no main camera") +
                        "; the camera stays where it is");
        return;
    }
    SceneObject& view = camera->sceneObject();
    // A running follow camera would keep moving the view against the tween.
    if (auto* follow = view.GetComponent<FollowCamera>()) follow->SetEnabled(false);
    Tween::MoveTo(view, TweenArgs{{"position", moveTo->position()},
                                  {"looktarget", *lookAt},
                                  {"time", kCameraFlightTime},
                                  {"easetype", EaseType::linear}});
}

// The cars list is left out: it starts empty and fills as cars arrive.
void Finish::RemapReferences(const CloneMap& map) {
    for (Ref<FinishPositionController>& slot : positions) map.Remap(slot);
    for (Ref<ParticleSystem>& effect : effectsOnEnd) map.Remap(effect);
    map.Remap(lookAt);
    map.Remap(moveTo);
    map.Remap(TouchController);
}
