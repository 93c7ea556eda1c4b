#pragma once

#include <SDL.h>

#include <string>

// SDL is loaded the first time a window, its events or a game controller is wanted. It brings
// some fifty libraries (X11, Wayland, the sound servers and their codecs) whose mapping and
// symbol binding cost a headless run more start-up time than the rest of the program.
#define RACER_SDL_FUNCTIONS(X)                                                                    \
    X(GetError)                                                                                   \
    X(SetHint)                                                                                    \
    X(ResetHint)                                                                                  \
    X(WasInit)                                                                                    \
    X(InitSubSystem)                                                                              \
    X(QuitSubSystem)                                                                              \
    X(GetCurrentVideoDriver)                                                                      \
    X(CreateWindow)                                                                               \
    X(DestroyWindow)                                                                              \
    X(GetWindowFromID)                                                                            \
    X(GetWindowSize)                                                                              \
    X(GetWindowSizeInPixels)                                                                      \
    X(SetWindowFullscreen)                                                                        \
    X(PollEvent)                                                                                  \
    X(GL_SetAttribute)                                                                            \
    X(GL_CreateContext)                                                                           \
    X(GL_DeleteContext)                                                                           \
    X(GL_GetCurrentWindow)                                                                        \
    X(GL_GetDrawableSize)                                                                         \
    X(GL_SetSwapInterval)                                                                         \
    X(GL_SwapWindow)                                                                              \
    X(NumJoysticks)                                                                               \
    X(IsGameController)                                                                           \
    X(GameControllerOpen)                                                                         \
    X(GameControllerClose)                                                                        \
    X(GameControllerGetAttached)                                                                  \
    X(GameControllerFromInstanceID)                                                               \
    X(GameControllerRumble)                                                                       \
    X(OpenAudioDevice)                                                                            \
    X(PauseAudioDevice)                                                                           \
    X(CloseAudioDevice)

// SDL's functions, each taken from the library with its own declared type.
struct SdlLibrary {
#define RACER_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    RACER_SDL_FUNCTIONS(RACER_SDL_MEMBER)
#undef RACER_SDL_MEMBER

    // Loads SDL once per process. Null, with why in `error`, when the library or one of its
    // functions is missing; every later call gives the same answer.
    static const SdlLibrary* Load(std::string& error);
    // SDL when it is already in the process, else null: asking never loads it.
    static const SdlLibrary* IfLoaded();
};
