/*
 * Bundles the SDL function table, window and GL context behind RenderDevice.
 */
#pragma once

#include "platform/render/RenderDevice.h"

#include "platform/sdl/SdlLibrary.h"

struct RenderDevice::Native {
    const SdlLibrary* sdl = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
