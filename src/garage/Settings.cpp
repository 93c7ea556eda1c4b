/*
 * Opens the store page shared with the rate button, or the config's general privacy address.
 */
#include "garage/Settings.h"

#include "garage/GarageController.h"
#include "platform/app/Application.h"

void Settings::RateUs() { Application::OpenAddress(GarageController::StorePage()); }

void Settings::Privacy() { Application::OpenAddress(Application::config().privacyPolicyUrls.privacyPolicyUrl); }
