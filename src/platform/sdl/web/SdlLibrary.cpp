#include "platform/sdl/SdlLibrary.h"

// The browser build links SDL in: a WebAssembly program loads no libraries at run time.

namespace {

SdlLibrary Linked() {
    SdlLibrary library;
#define RACER_SDL_LINKED(name) library.name = &::SDL_##name;
    RACER_SDL_FUNCTIONS(RACER_SDL_LINKED)
#undef RACER_SDL_LINKED
    return library;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string&) { return IfLoaded(); }

const SdlLibrary* SdlLibrary::IfLoaded() {
    static const SdlLibrary library = Linked();
    return &library;
}
