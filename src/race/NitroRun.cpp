/*
 * Adds a boost to the controller's torque and top speed and later subtracts the same stored
 * amounts, instead of restoring old values, so changes made by others in between are kept.
 */
#include "race/NitroRun.h"

#include "platform/vehicle/VehicleController.h"

NitroRun::NitroRun(Ref<VehicleController> controller, float power, int topSpeed)
    : controller_(std::move(controller)), power_(power), topSpeed_(static_cast<float>(topSpeed)) {}

void NitroRun::Begin() {
    if (!controller_) return;
    controller_->fullTorqueOverAllWheels += power_;
    controller_->topSpeed += topSpeed_;
    controller_->SetTrailsEnabled(true);
}

void NitroRun::End() {
    if (!controller_) return;
    controller_->SetTrailsEnabled(false);
    controller_->fullTorqueOverAllWheels -= power_;
    controller_->topSpeed -= topSpeed_;
}
