/*
 * Writes JSON files with extreme nesting and passes each to the loader that reads that kind of
 * file, expecting an error that gives the path and the limit of 64 levels. Small lambdas reduce
 * the different loaders to one shape, a path in and an error text out, so a single loop serves
 * every case.
 */
#include "app/campaign/CampaignResults.h"
#include "economy/CarCatalog.h"
#include "platform/app/AppConfig.h"
#include "scenes/level/LevelLoader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth 2 gives {"a":{"a":1}}.
std::string Objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
}

// Nesting far deeper than any of the game's files has is refused by the reader itself,
// before anything walks the tree, and the message names the file.
TEST(DeepJson, EveryFileTheGameReadsRefusesNestingBeyondItsDepth) {
    struct Case {
        const char* file;
        std::string text;
        std::function<std::string(const std::string& path)> load;  // the error it gives
    };
    const auto cars = [](const std::string& path) { return CarCatalog::Load(path).error; };
    const auto config = [](const std::string& path) { return AppConfig::Load(path).error; };
    const auto level = [](const std::string& path) { return LevelLoader::Load(path).error; };
    // This reader reports through an out parameter; its result is dropped because only the error
    // matters here.
    const auto results = [](const std::string& path) {
        std::string error;
        CampaignResults::Read(path, error);
        return error;
    };
    // The 65 arrays sit just past the limit inside a car entry, and the three levels around them
    // make 68. The other cases go far beyond it.
    const Case cases[] = {
        {"cars.json", Arrays(100000), cars},
        {"cars.json", R"({"cars":)" + Objects(100000) + "}", cars},
        {"cars.json", R"({"cars":[{"m_carName":"x","body":)" + Arrays(65) + "}]}", cars},
        {"config.json", R"({"adUnits":)" + Arrays(100000) + "}", config},
        {"config.json", Objects(30000), config},
        {"level_01.json", R"({"route":)" + Objects(100000) + "}", level},
        {"results.json", "[" + Objects(100000) + "]", results},
    };
    const std::filesystem::path folder = UniqueTempDir("racer-deep");
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        const std::string path = (folder / c.file).string();
        SCOPED_TRACE(path + ": " + c.text.substr(0, 30));
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the loader opens the file.
        std::ofstream(path) << c.text;
        const std::string error = c.load(path);
        // EXPECT rather than ASSERT, so one failure does not skip the remaining cases or the
        // removal of the folder.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
