/*
 * Rewrites the label every frame from the car in front, so browsing needs no signal to it; without
 * a car the old text stays.
 */
#include "garage/CarNameLabel.h"

#include "economy/CarStats.h"
#include "garage/GarageController.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>

void CarNameLabel::LateUpdate() {
    auto* label = sceneObject().GetComponent<UI::Text>();
    const GarageController* garage = GarageController::instance.get();
    const CarStats* car = garage ? garage->shownStats() : nullptr;
    if (!label || !car) return;
    std::string name = car->displayName;
    // The unsigned char matters because toupper is undefined for negative values; the change goes
    // byte by byte.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    label->text = name;
}
