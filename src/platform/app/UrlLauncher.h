#pragma once

#include <string>

// Hands an address to the desktop's default handler (xdg-open) without waiting for it.
struct UrlLauncher {
    // False where nothing could show the address (no display): it is then only logged.
    static bool CanLaunch();
    static bool Launch(const std::string& url);
};
