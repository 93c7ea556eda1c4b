#pragma once

#include <string>

// The address of an app's page in the app store. A phone opens the store app through its
// "market:" link; a desktop has no store app and cannot open that link, so it gets the
// store's web page of the same app (the configuration's storeWebPage).
struct StoreLink {
    static std::string PageOf(const std::string& packageIdentifier);
};
