#pragma once

#include <string>

// Hands an address to the desktop's default handler (xdg-open) without waiting for it.
struct UrlLauncher {
    static bool Launch(const std::string& url);
};
