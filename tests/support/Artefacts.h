#pragma once

#include <filesystem>
#include <string>

// Where a test keeps a picture for a person to look at after the run: build/<preset>/artefacts.
inline std::string ArtefactPath(const std::string& fileName) {
    const std::filesystem::path dir = RACER_ARTEFACT_DIR;
    std::filesystem::create_directories(dir);
    return (dir / fileName).string();
}
