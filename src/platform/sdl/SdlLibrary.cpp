#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <memory>

namespace {

// The library's own name, never a path from outside, so only the system's SDL is loaded.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

struct Opened {
    std::unique_ptr<SdlLibrary> library;
    std::string error;
};

std::atomic<const SdlLibrary*> loaded{nullptr};

Opened Open() {
    Opened opened;
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        opened.error = std::string("cannot load SDL (") + (why ? why : kSoname) + ")";
        return opened;
    }
    auto library = std::make_unique<SdlLibrary>();
#define RACER_SDL_RESOLVE(name)                                                                       \
    library->name = reinterpret_cast<decltype(library->name)>(dlsym(handle, "SDL_" #name));          \
    if (library->name == nullptr) {                                                                   \
        opened.error = std::string("cannot load SDL: ") + kSoname + " has no SDL_" #name;             \
        dlclose(handle);                                                                              \
        return opened;                                                                                \
    }
    RACER_SDL_FUNCTIONS(RACER_SDL_RESOLVE)
#undef RACER_SDL_RESOLVE
    // Kept open for the process: SDL's threads and atexit work may outlive any one user.
    opened.library = std::move(library);
    return opened;
}

}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error) {
    static const Opened opened = Open();
    if (!opened.library) {
        error = opened.error;
        return nullptr;
    }
    loaded.store(opened.library.get(), std::memory_order_release);
    return opened.library.get();
}

const SdlLibrary* SdlLibrary::IfLoaded() {
    if (const SdlLibrary* library = loaded.load(std::memory_order_acquire)) return library;
    // Something else in the process (a test, say) may have brought SDL in itself.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return nullptr;
    dlclose(handle);
    std::string ignored;
    return Load(ignored);
}
