// The results file of an autoplayed run, as a sweep reads and merges it: any text is either
// refused or gives races that write out again.
#include "app/autoplay/ResultsFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto races = ResultsFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!races) return 0;
    nlohmann::json merged = nlohmann::json::array();
    for (const nlohmann::json& race : *races) merged.push_back(race);
    if (!ResultsFile::Parse(merged.dump(1))) std::abort();
    return 0;
}
