/*
 * Finds a game controller through SDL and makes it rumble for a limited time. Each public call
 * goes through Controller(), so a controller plugged in or pulled out is noticed at the next call.
 */
#include "platform/device/ControllerRumble.h"

#include "platform/sdl/SdlLibrary.h"

#include <algorithm>

namespace {

// Only a game with a window has controllers; a headless one never loads SDL for them.
SDL_GameController* Controller() {
    // Kept open between calls and replaced once it is detached.
    static SDL_GameController* controller = nullptr;
    const SdlLibrary* sdl = SdlLibrary::IfLoaded();
    if (sdl == nullptr || sdl->WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    if (sdl->WasInit(SDL_INIT_GAMECONTROLLER) == 0 && sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    if (controller && !sdl->GameControllerGetAttached(controller)) {
        sdl->GameControllerClose(controller);
        controller = nullptr;
    }
    // A controller that fails to open leaves the pointer null, so the search goes on to the next
    // one.
    for (int i = 0; !controller && i < sdl->NumJoysticks(); ++i)
        if (sdl->IsGameController(i)) controller = sdl->GameControllerOpen(i);
    return controller;
}

}  // namespace

bool ControllerRumble::available() { return Controller() != nullptr; }

bool ControllerRumble::Start(int64_t milliseconds) {
    SDL_GameController* controller = Controller();
    if (!controller) return false;
    // SDL keeps a zero-length rumble going until the next call.
    if (milliseconds <= 0) return true;
    // The limit of one minute also makes the 64-bit length fit SDL's 32-bit one.
    const auto duration = static_cast<Uint32>(std::clamp<int64_t>(milliseconds, 0, 60'000));
    // IfLoaded() needs no check here, as Controller() gives null without the library.
    return SdlLibrary::IfLoaded()->GameControllerRumble(controller, 0xC000, 0xC000, duration) == 0;
}

void ControllerRumble::Stop() {
    if (SDL_GameController* controller = Controller()) SdlLibrary::IfLoaded()->GameControllerRumble(controller, 0, 0, 0);
}
