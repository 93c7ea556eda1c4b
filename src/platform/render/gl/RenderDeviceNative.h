/*
 * Pairs an SDL window with its GL context, both null at first.
 */
#pragma once

#include "platform/render/RenderDevice.h"

#include <SDL.h>

struct RenderDevice::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};
