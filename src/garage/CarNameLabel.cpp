/*
 * Late in each frame the shown car's object name goes into the label with underscores as spaces
 * and in capitals, so van_1 reads VAN 1. Without a garage, car or label nothing is written.
 */
#include "garage/CarNameLabel.h"

#include "garage/GarageController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>

void CarNameLabel::LateUpdate() {
    auto* label = sceneObject().GetComponent<UI::Text>();
    const GarageController* garage = GarageController::instance.get();
    const SceneObject* car = garage ? garage->shownCar() : nullptr;
    if (!label || !car) return;
    std::string name = car->name;
    std::replace(name.begin(), name.end(), '_', ' ');
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    label->text = name;
}
