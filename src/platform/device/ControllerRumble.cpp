/*
 * Opens a game controller on demand and keeps the handle for later calls. Each public call goes
 * through Controller(), so a controller plugged in or removed is noticed at the next request.
 */
#include "platform/device/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

namespace {

SDL_GameController* Controller() {
    static SDL_GameController* controller = nullptr;
    // Video being initialized stands for a windowed run; without it no controller subsystem is
    // started.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    // An unplugged controller is closed first, which lets the loop below look for another.
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller;
}

}  // namespace

bool ControllerRumble::available() { return Controller() != nullptr; }

bool ControllerRumble::Start(int64_t milliseconds) {
    SDL_GameController* controller = Controller();
    if (!controller) return false;
    // SDL keeps a zero-length rumble going until the next call.
    if (milliseconds <= 0) return true;
    // The one-minute cap also keeps the 64-bit value within Uint32.
    const auto duration = static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, 60'000));
    return SDL_GameControllerRumble(controller, 0xC000, 0xC000, duration) == 0;
}

void ControllerRumble::Stop() {
    if (SDL_GameController* controller = Controller()) SDL_GameControllerRumble(controller, 0, 0, 0);
}
