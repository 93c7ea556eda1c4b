#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <vector>

class Car;
class FinishPositionController;
class SceneObject;
class ParticleSystem;
class TouchScreenController;
class Transform;

// The finish line, one per race scene: an invisible trigger volume that records the order in
// which cars first reach it and ends the race for each car that does, parking it in the next
// free slot out of physics. The player's arrival stops the steering, plays the end effects,
// flies the camera to its viewpoint and raises OnDetectEventPlayer.
class Finish final : public Behaviour<Finish> {
public:
    // Handed out in this order.
    std::vector<Ref<FinishPositionController>> positions;
    Ref<Transform> lookAt;
    Ref<Transform> moveTo;
    std::vector<Ref<ParticleSystem>> effectsOnEnd;
    // Raised on every entry of the player's car. It outlives the race scene, so listeners
    // subscribe bound to their component.
    static inline Event OnDetectEventPlayer;
    static inline Ref<Finish> instance;
    // The player's place minus one; its reader resets it.
    int finishCount = 0;
    // Every car that has entered, in order of first entry.
    std::vector<Ref<Car>> cars;
    // Set in the scene; the player's steering is stopped through GameManager::touchControl.
    Ref<TouchScreenController> TouchController;

    static constexpr int kParkTime = 5;
    static constexpr int kCameraFlightTime = 2;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void RecordArrival(Car& car);
    void OnPlayerArrived(Car* car);
    void Park(SceneObject& car);
    void MoveCamera();
};
