/*
 * Each tap builds its address afresh, from the application identifier or the configuration.
 */
#include "garage/Settings.h"

#include "garage/GarageController.h"
#include "platform/app/Application.h"

void Settings::RateUs() { Application::OpenURL(GarageController::StorePage()); }

void Settings::Privacy() { Application::OpenURL(Application::config().privacyPolicyUrls.privacyPolicyUrl); }
