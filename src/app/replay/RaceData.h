#pragma once

#include "platform/input/InputRecording.h"

#include <string>
#include <vector>

// What a run starts from besides its input, as a recording keeps it.
namespace RaceData {
// Hashes of the shipped data that decides a race: "levels" (every level file), "cars"
// (cars.json) and "config" (config.json).
std::vector<InputRecording::Fingerprint> Fingerprints();
// The files of the data folder a run reads its progress from, by name: the save, the preferences
// and each level's best run, which its ghost drives and a faster run replaces.
std::vector<std::string> StartFiles();
}  // namespace RaceData
