/*
 * Shows the player's car speed as a label and a bar. The car is found through its
 * CarPathController and looked up again whenever the controller reference is empty; until a car is
 * found, the read-out is left untouched.
 */
#include "vehicle/Speedometer.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Find.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "vehicle/CarPathController.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kKmhPerUnitPerSecond = 3.6f;
}  // namespace

void Speedometer::Start() { FindPlayerCar(); }

void Speedometer::Update() {
    // The player's car is spawned after the screen wakes and is replaced when the shop swaps it.
    if (!controller) FindPlayerCar();
    if (!controller || !target) return;
    maxSpeed = controller->topSpeed;
    // 30 units per second reads as 108 km/h. The cap also keeps the bar's share from passing 1.
    speed = std::min(target->speed() * kKmhPerUnitPerSecond, maxSpeed);
    if (speedLabel) speedLabel->text = std::to_string(static_cast<int>(speed)) + " KM/H";
    // A top speed of zero would divide by zero, so the bar is emptied.
    if (speedBar) speedBar->fillAmount = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
}

void Speedometer::RemapReferences(const CloneMap& map) {
    map.Remap(speedLabel);
    // The car references are not remapped, as FindPlayerCar looks them up in the scene.
    map.Remap(speedBar);
}

void Speedometer::FindPlayerCar() {
    CarPathController* driver = FindComponent<CarPathController>();
    // Without a driver both references are cleared, so the next Update searches again.
    target = driver ? driver->sceneObject().GetComponent<Rigidbody>() : nullptr;
    controller = driver ? driver->sceneObject().GetComponent<VehicleController>() : nullptr;
}
