/*
 * Runs the real racer binary as a child process over a range of seeds and judges it by exit code,
 * printed text and the JSON it writes. A fresh temporary directory per test holds the output and
 * is deleted afterwards.
 */
#include "support/TempDir.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class SweepRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTempDir("racer-sweep");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Blocks until the command ends, then reads back the log that the shell filled with both
    // output streams. A run ended by a signal has no exit code and gives -1, which matches no
    // expected value.
    int Racer(const std::string& arguments, std::string& output) const {
        const std::filesystem::path log = dir_ / "output.txt";
        const std::string command = std::string(RACER_BINARY) + " " + arguments + " > " + log.string() + " 2>&1";
        const int status = std::system(command.c_str());
        std::ostringstream text;
        text << std::ifstream(log).rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::filesystem::path dir_;
};

TEST_F(SweepRun, RunsEachSeedInItsOwnProcessAndMergesTheRacesInSeedOrder) {
    const std::filesystem::path results = dir_ / "races.json";
    std::string output;
    ASSERT_EQ(Racer("--headless --autoplay --seeds 3-4 --jobs 2 --results-json " + results.string(), output), 0) << output;
    EXPECT_NE(output.find("sweep: 2 seeds (3-4) in 2 jobs"), std::string::npos) << output;

    std::ifstream in(results);
    const nlohmann::json races = nlohmann::json::parse(in);
    ASSERT_EQ(races.size(), 2u);
    for (size_t i = 0; i < races.size(); ++i) {
        // Seeds 3 and 4 must sit at indexes 0 and 1, whichever job finished first.
        EXPECT_EQ(races[i]["seed"], 3 + i);
        EXPECT_EQ(races[i]["level"], 1);
        int players = 0;
        for (const auto& car : races[i]["cars"]) players += car["player"].get<bool>() ? 1 : 0;
        EXPECT_EQ(players, 1);
    }
}

TEST_F(SweepRun, SeedsThatFailAreNamedWithTheirLogAndFailTheSweep) {
    std::string output;
    // A seed's own process exits with 2, while the sweep as a whole answers 1.
    EXPECT_EQ(Racer("--headless --autoplay --scene 99 --seeds 0-1 --jobs 2", output), 1);
    EXPECT_NE(output.find("sweep: seed 0 wrote no results (exit code 2); its output is in"), std::string::npos) << output;
    EXPECT_NE(output.find("2 failed"), std::string::npos) << output;
}

}  // namespace
