#include "app/campaign/ReportPicture.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The tests sit beside the game in the build folder, so they find the script where it does.
TEST(ReportPicture, TheBuildPutsTheScriptBesideTheProgram) {
    const std::filesystem::path script = ReportPicture::Script();
    EXPECT_EQ(script.filename(), ReportPicture::kScriptName);
    EXPECT_TRUE(std::filesystem::is_regular_file(script)) << script;
}

TEST(ReportPicture, AMissingScriptIsNamedAndNothingIsDrawn) {
    const std::filesystem::path dir = UniqueTempDir("racer-picture");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "results.json") << "[]\n";
    std::ofstream(dir / "report.png") << "an older picture";
    const std::filesystem::path script = dir / "gone" / ReportPicture::kScriptName;

    const std::string problem = ReportPicture::Draw(script, dir / "results.json", dir / "report.png", dir / "plot.log");
    EXPECT_NE(problem.find(script.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find("missing"), std::string::npos) << problem;
    // An older run's picture is not left to pass for this one's.
    EXPECT_FALSE(std::filesystem::exists(dir / "report.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
