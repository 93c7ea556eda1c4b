// A level file through the loader and the checks the race relies on: neither may crash or hang.
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelValidator.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LevelLoadResult loaded =
        LevelLoader::Parse(std::string(reinterpret_cast<const char*>(data), size), "level_fuzz.json");
    if (loaded.level) (void)ValidateLevel(*loaded.level);
    return 0;
}
