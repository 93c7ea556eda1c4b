/*
 * Builds an app's store address from its package identifier, choosing the form by platform.
 */
#include "garage/StoreLink.h"

#include "platform/app/Application.h"

std::string StoreLink::PageOf(const std::string& packageIdentifier) {
    if (Application::platform() == PlatformKind::Android) return "market://details?id=" + packageIdentifier;
    return Application::config().storeWebPage + packageIdentifier;
}
