/*
 * Checks the path from a campaign's JSON files, one for each seed, to the printed report. The
 * fixture writes a small campaign into a temporary folder, CampaignResults::Merge joins the files
 * into a list of races and a list of problems, and CampaignReport turns the parsed races into
 * rows, goals and a Markdown page. The expected figures are worked out by hand from the fixture's
 * times, places and money, so changing one race there affects several tests. Quantiles, the
 * parsing of a single race and broken files are tested apart from the fixture.
 */
#include "app/campaign/CampaignReport.h"
#include "app/campaign/CampaignResults.h"
#include "app/campaign/SampleSummary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// --- Percentiles -----------------------------------------------------------------------------

struct QuantileCase {
    // May be unsorted. A quantile q has rank q * (n - 1) in the sorted values: for 1, 2, 3, 4 the
    // 10th percentile has rank 0.3 and is 1.3, and the 90th has rank 2.7 and is 3.7.
    std::vector<double> values;
    double p10, median, p90;
};

class SampleQuantiles : public ::testing::TestWithParam<QuantileCase> {};

TEST_P(SampleQuantiles, InterpolateBetweenRanks) {
    const QuantileCase& c = GetParam();
    const SampleSummary s = SampleSummary::Of(c.values);
    EXPECT_EQ(s.count, c.values.size());
    EXPECT_NEAR(s.p10, c.p10, 1e-9);
    EXPECT_NEAR(s.median, c.median, 1e-9);
    EXPECT_NEAR(s.p90, c.p90, 1e-9);
}

// The samples are a single value, which is every quantile at once; an unsorted even count; eleven
// values whose ranks 1, 5 and 9 need no interpolation; and a duplicate, where rank 0.2 between 1
// and 5 gives 1.8.
INSTANTIATE_TEST_SUITE_P(Samples, SampleQuantiles,
                         ::testing::Values(QuantileCase{{7.0}, 7.0, 7.0, 7.0},
                                           QuantileCase{{4.0, 1.0, 3.0, 2.0}, 1.3, 2.5, 3.7},
                                           QuantileCase{{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110}, 20, 60, 100},
                                           QuantileCase{{5.0, 5.0, 1.0}, 1.8, 5.0, 5.0}));

TEST(SampleSummaryOf, NoValuesIsEmpty) {
    const SampleSummary s = SampleSummary::Of({});
    EXPECT_TRUE(s.empty());
    // The median is 0 here without any value being 0, so callers need empty() to tell the two
    // apart.
    EXPECT_EQ(s.median, 0.0);
}

// --- A small campaign written by hand ------------------------------------------------------------
// Two levels, seeds 0 ... 3. Seed 0 loses level 1 once, wins it, then is second on level 2. Seed 1
// wrote its file before races carried the save (no "before" and "after"): its race counts are
// counted. Seed 2 ran out of time on level 2. Seed 3 left no file at all.

std::string Car(const char* name, bool player, int place, double time) {
    // The JSON is pieced together as text, so a name must not need escaping. Each car made here
    // has finished; the unfinished player of seed 2 is written out in SetUp instead.
    std::ostringstream out;
    out << R"({"name": ")" << name << R"(", "player": )" << (player ? "true" : "false") << R"(, "place": )" << place
        << R"(, "finished": true, "time": )" << time << R"(, "distance": 2000, "checkpoint": 10})";
    return out.str();
}

// A four-car race won in `winner` game seconds, the player `place`d in `time`.
std::string Race(int level, int lvlCount, bool lost, int place, double winner, double time, int before, int after,
                 int respawns = 0, const std::string& purchases = "[]") {
    std::ostringstream out;
    // No run in these tests has the seed 99, which lets the merge test see that Merge puts in the
    // seed of the run.
    out << R"({"level": )" << level << R"(, "seed": 99, "lost": )" << (lost ? "true" : "false")
        << R"(, "routeLength": 2000, "checkpoints": 10, "cars": [)";
    for (int p = 1; p <= 4; ++p) {
        if (p > 1) out << ", ";
        // The player takes the slot p == place, so place must be from 1 to 4. With place 1 the
        // player's own time is the winning one and `winner` goes unused. With place 4 and a winner
        // at 72 s, the bots finish at 72, 74 and 75 s.
        out << (p == place ? Car("sport_1", true, p, time) : Car("bot", false, p, p == 1 ? winner : winner + p));
    }
    out << R"(], "player": {"place": )" << place << R"(, "finished": true, "time": )" << time
        << R"(, "distance": 2000, "coins": 5, "respawns": )" << respawns
        << R"(, "heartsLost": 0, "powerUps": {"nitro": 0, "rocket": 0, "shield": 0}})";
    // A count of 0 leaves out both save objects, as in the older files. Otherwise the count after
    // the race goes up by one unless the race was lost, so a retry starts with the same count.
    if (lvlCount > 0)
        out << R"(, "before": {"money": )" << before << R"(, "lvlIndex": )" << level << R"(, "lvlCount": )" << lvlCount
            << R"(}, "after": {"money": )" << after << R"(, "lvlIndex": )" << level + 1 << R"(, "lvlCount": )"
            << lvlCount + (lost ? 0 : 1) << "}";
    out << R"(, "garagePurchases": )" << purchases << "}";
    return out.str();
}

class HandWrittenCampaign : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTempDir("racer-campaign-report");
        std::filesystem::create_directories(dir);
        // Seed 0 leaves level 1 with 400 and starts level 2 with 300: the upgrade for 100 listed
        // with the second race was bought before it. The lost first attempt has 3 respawns, which
        // must not reach the level's mean.
        Write(0, "[" + Race(1, 1, true, 4, 90, 100, 100, 100, 3) + ", " + Race(1, 1, false, 1, 90, 90, 100, 400) +
                     ", " + Race(2, 2, false, 2, 120, 123, 300, 500, 1, R"([{"bought": "torque", "car": "sport_1", "price": 100}])") +
                     "]");
        Write(1, "[" + Race(1, 0, false, 4, 72, 81, 0, 0) + ", " + Race(2, 0, false, 3, 150, 160, 0, 0) + "]");
        // Seed 2 ran out of time on level 2, behind every car.
        Write(2, "[" + Race(1, 1, false, 2, 60, 61, 100, 300) + ", " + R"({"level": 2, "lost": false, "cars": [)" +
                     Car("bot", false, 1, 100) +
                     R"(, {"name": "sport_1", "player": true, "place": 2, "finished": false, "time": null}], "player": )"
                     R"({"place": 2, "finished": false, "time": null, "distance": 900, "coins": 0, "respawns": 9}, )"
                     R"("before": {"money": 300, "lvlCount": 2}, "after": null})" + "]");
        // Goes with the exit code 1 given for seed 2 below. Merge takes the reason after "stopped
        // short: " from this log into its problem text.
        std::ofstream(dir / "seed-2.txt") << "autoplay: level scene 1\nautoplay: stopped short: level 2 of 2: not over "
                                             "after the limit of 300 s of game time\n";
        // Each entry holds a seed, the path of its file, the exit code and, for seed 2, the path
        // of its log. Seed 3 has exit code 0 although nothing was written at its path, so only the
        // attempt to read the file can show the gap.
        results = CampaignResults::Merge(
            {{0, Path(0), 0}, {1, Path(1), 0}, {2, Path(2), 1, (dir / "seed-2.txt").string()}, {3, Path(3), 0}});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Path(int seed) const { return (dir / ("seed-" + std::to_string(seed) + ".json")).string(); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    void Write(int seed, const std::string& text) const { std::ofstream(Path(seed)) << text; }

    // Builds the report from `results` as it stands at the call, so a test that merges other files
    // must do so first. The seeds are passed beside the races because seed 3 has no race and still
    // has to count as missing.
    CampaignReport Report(int levels = 2) const {
        return CampaignReport(results.parsed, {.levels = levels,
                                               .garagePolicy = "upgrade",
                                               .seeds = results.seeds,
                                               .secondCarPrice = 300,
                                               .firstCarUpgradesPrice = 700});
    }

    std::filesystem::path dir;
    CampaignResults results;
};

TEST_F(HandWrittenCampaign, MergeKeepsEveryRaceSeedBySeedAndNamesWhatIsMissing) {
    ASSERT_EQ(results.races.size(), 7u);
    ASSERT_EQ(results.parsed.size(), 7u);
    EXPECT_EQ(results.seeds, (std::vector<uint64_t>{0, 1, 2, 3}));
    // Each race object carries its own seed, whatever the child wrote, and a race count.
    const std::vector<uint64_t> seeds = {0, 0, 0, 1, 1, 2, 2};
    // Seed 0 has count 1 twice because its lost attempt did not raise it. Seed 1 carries no save,
    // so its 1 and 2 come from counting its races in order.
    const std::vector<int> counts = {1, 1, 2, 1, 2, 1, 2};
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_EQ(results.races[i]["seed"], seeds[i]) << i;
        EXPECT_EQ(results.races[i]["before"]["lvlCount"], counts[i]) << i;
        EXPECT_EQ(results.parsed[i].lvlCount, counts[i]) << i;
    }
    EXPECT_TRUE(results.parsed[0].lost);
    EXPECT_EQ(results.parsed[2].spent, 100);
    EXPECT_DOUBLE_EQ(*results.parsed[4].winnerTime, 150.0);
    ASSERT_EQ(results.problems.size(), 2u);
    EXPECT_EQ(results.problems[0], "seed 2: the autoplay stopped short (exit code 1): level 2 of 2: not over after the "
                                   "limit of 300 s of game time");
    EXPECT_NE(results.problems[1].find("seed 3: "), std::string::npos);
    EXPECT_NE(results.problems[1].find("cannot be read"), std::string::npos);
}

TEST_F(HandWrittenCampaign, MergedFileReadsBackTheSame) {
    const std::string merged = (dir / "results.json").string();
    std::ofstream(merged) << results.races.dump(2);
    std::string error;
    const CampaignResults again = CampaignResults::Read(merged, error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(again.parsed.size(), results.parsed.size());
    // Seed 3 has no race in the merged file, so reading that file back cannot know about it.
    EXPECT_EQ(again.seeds, (std::vector<uint64_t>{0, 1, 2}));
    for (std::size_t i = 0; i < again.parsed.size(); ++i) {
        EXPECT_EQ(again.parsed[i].seed, results.parsed[i].seed);
        EXPECT_EQ(again.parsed[i].lvlCount, results.parsed[i].lvlCount);
        EXPECT_EQ(again.parsed[i].place, results.parsed[i].place);
    }
}

TEST_F(HandWrittenCampaign, LevelRowsGroupTheCountedRacesOfAllSeeds) {
    const CampaignReport report = Report();
    ASSERT_EQ(report.byLevel().size(), 2u);
    EXPECT_TRUE(report.byLvlCount().empty());

    const CampaignReport::Row& first = report.byLevel()[0];
    EXPECT_EQ(first.level, 1);
    // One race is expected from each of the 4 seeds; 3 are counted, and the missing one is seed
    // 3's.
    EXPECT_EQ(first.expected, 4);
    EXPECT_EQ(first.races, 3);  // the lost attempt is a loss, not a race
    EXPECT_EQ(first.missing, 1);
    EXPECT_EQ(first.losses, 1);
    EXPECT_EQ(first.wins, 1);
    // In a field of four the top half is place 1 or 2, so seeds 0 and 2 count and seed 1 with
    // place 4 does not.
    EXPECT_EQ(first.topHalf, 2);
    EXPECT_DOUBLE_EQ(first.place.median, 2.0);  // places 1, 4, 2
    // Real seconds are game seconds over the time scale 1.5: winners 90, 72 and 60 game seconds.
    EXPECT_NEAR(first.winnerSeconds.median, 48.0, 1e-9);
    // In real seconds the winners took 40, 48 and 60. The 10th percentile has rank 0.2, so 40 +
    // 0.2 * 8 = 41.6; the 90th has rank 1.8, so 48 + 0.8 * 12 = 57.6.
    EXPECT_NEAR(first.winnerSeconds.p10, 41.6, 1e-9);
    EXPECT_NEAR(first.winnerSeconds.p90, 57.6, 1e-9);
    EXPECT_NEAR(first.playerSeconds.median, 54.0, 1e-9);  // 90, 81, 61
    // The 3 respawns of the lost attempt stay out of the mean.
    EXPECT_DOUBLE_EQ(first.respawns.mean, 0.0);
    EXPECT_EQ(first.moneyAfter.count, 2u);  // seed 1's file has no money
    // Halfway between seed 0's 400 and seed 2's 300.
    EXPECT_DOUBLE_EQ(first.moneyAfter.median, 350.0);

    const CampaignReport::Row& second = report.byLevel()[1];
    EXPECT_EQ(second.races, 2);
    // An unfinished race counts as missing too: seed 2 ran out of time here and seed 3 has no
    // file.
    EXPECT_EQ(second.missing, 2);
    EXPECT_EQ(second.unfinished, 1);  // seed 2's race that ran out of time is no place and no respawns
    EXPECT_EQ(second.losses, 0);
    EXPECT_DOUBLE_EQ(second.place.median, 2.5);
    // Seeds 0 and 1 have 1 and 0 respawns; the 9 of seed 2's unfinished race are left out.
    EXPECT_DOUBLE_EQ(second.respawns.mean, 0.5);
    EXPECT_NEAR(second.winnerSeconds.median, 90.0, 1e-9);  // 120 and 150 game seconds
}

TEST_F(HandWrittenCampaign, RacesAfterTheFirstPassAreGroupedByRaceCount) {
    // A seventeenth race on level 1 is not level 1 of the first pass: it has a row of its own.
    Write(4, "[" + Race(1, 17, false, 3, 80, 85, 900, 1100) + "]");
    // Replaces the fixture's campaign with a single seed, so each row now expects one race.
    results = CampaignResults::Merge({{4, Path(4), 0}});
    const CampaignReport report = Report(17);
    // Of the 17 races asked for, the first 15 get rows by level and the last two, 16 and 17, get
    // rows by race count. The race was driven on level 1, but its count of 17 decides where it
    // goes, so the level 1 row stays at 0 races and 1 missing.
    ASSERT_EQ(report.byLevel().size(), 15u);
    EXPECT_EQ(report.byLevel()[0].races, 0);
    EXPECT_EQ(report.byLevel()[0].missing, 1);
    ASSERT_EQ(report.byLvlCount().size(), 2u);
    EXPECT_EQ(report.byLvlCount()[0].lvlCount, 16);
    EXPECT_EQ(report.byLvlCount()[0].races, 0);
    EXPECT_EQ(report.byLvlCount()[1].lvlCount, 17);
    EXPECT_EQ(report.byLvlCount()[1].races, 1);
    EXPECT_DOUBLE_EQ(report.byLvlCount()[1].place.median, 3.0);
}

TEST_F(HandWrittenCampaign, EarningsCountWhatEachRacePaid) {
    // The result has one entry for each seed, in seed order: the race count at which its earnings
    // reach the amount, or nothing if they do not. A race pays its money after less its money
    // before, so spending in the garage between races takes nothing away.
    const CampaignReport report = Report();
    // Seed 0 earns 300 on level 1 and 200 more on level 2; seed 2 earns 200; seed 1 has no money.
    EXPECT_EQ(report.RaceCountEarning(300), (std::vector<std::optional<int>>{1, std::nullopt, std::nullopt, std::nullopt}));
    // Seed 0 has 300 after its first race and 300 + 200 = 500 after its second, so 450 is reached
    // at 2. The lost attempt paid nothing and does not add to the count.
    EXPECT_EQ(report.RaceCountEarning(450), (std::vector<std::optional<int>>{2, std::nullopt, std::nullopt, std::nullopt}));
    // Reaching the amount exactly is enough: seed 2 earns 300 - 100 = 200 in its first race.
    EXPECT_EQ(report.RaceCountEarning(200), (std::vector<std::optional<int>>{1, std::nullopt, 1, std::nullopt}));
}

TEST_F(HandWrittenCampaign, GoalsAreMeasuredAndJudged) {
    const std::vector<CampaignReport::Goal> goals = Report().Goals();
    // The goals are picked by position below, so adding one in the middle or changing the order in
    // Goals() means changing these indices.
    ASSERT_EQ(goals.size(), 8u);
    // Winners took 40 ... 100 real seconds.
    EXPECT_TRUE(goals[0].met) << goals[0].measured;
    EXPECT_NE(goals[0].measured.find("40.0–100.0 s"), std::string::npos) << goals[0].measured;
    // Seed 2's race that ran out of time.
    EXPECT_FALSE(goals[4].met);
    EXPECT_NE(goals[4].measured.find("1 races ran out of time"), std::string::npos) << goals[4].measured;
    // Level 1 lost one attempt of four: far more than 1 in 20.
    EXPECT_FALSE(goals[5].met);
    // The four attempts are two by seed 0 and one each by seeds 1 and 2.
    EXPECT_NE(goals[5].measured.find("level 1, 1 lost of 4 attempts"), std::string::npos) << goals[5].measured;
    // Seed 3 never raced, seed 2 did not finish level 2.
    EXPECT_FALSE(goals[3].met);
    // Two levels for four seeds make 8 races, of which 5 were finished. The other 3 are seed 2's
    // level 2, the one stopped in the race, and both levels of seed 3.
    EXPECT_NE(goals[3].measured.find("3 races of the seeds not finished: 1 stopped in the race"), std::string::npos) << goals[3].measured;
}

TEST_F(HandWrittenCampaign, MarkdownHasTheTablesAndTheProblems) {
    std::ostringstream out;
    Report().WriteMarkdown(out, results.problems);
    const std::string md = out.str();
    EXPECT_NE(md.find("seeds 0–3 (4 seeds); garage policy upgrade"), std::string::npos) << md;
    EXPECT_NE(md.find("## Balance goals\n\n| goal | measured | verdict |"), std::string::npos);
    EXPECT_NE(md.find("| level | races | missing | place |"), std::string::npos);
    // The shares are taken over the 3 counted races: one win gives 33% and two places in the top
    // half give 67%.
    EXPECT_NE(md.find("| 1 | 3 | 1 | 2.0 (1–4) | 33% | 67% | 48.0 (41.6–57.6) |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 2 | 2 | 2 | 2.5 (2–3) |"), std::string::npos) << md;
    EXPECT_NE(md.find("- seed 2: the autoplay stopped short (exit code 1)"), std::string::npos);
}

TEST(CampaignRaceFromJson, APlayerRowAmongTheCarsServesWhenThereIsNoPlayerObject) {
    // The finishing time is called "finishTime" here, not "time" as in the campaign above. The
    // player's place and time come from the row marked as player and the winner's time from the
    // row with place 1. The last car has neither place nor time and still counts as one of the 3.
    const nlohmann::json race = nlohmann::json::parse(R"({"level": 3, "lost": false, "cars": [
        {"car": "bot", "player": false, "finished": true, "place": 1, "finishTime": 70.5},
        {"car": "sport_1", "player": true, "finished": true, "place": 2, "finishTime": 74.0},
        {"car": "bot", "player": false, "finished": false, "distance": 900, "checkpoint": 4}]})");
    std::string error;
    const std::optional<CampaignRace> r = CampaignRace::FromJson(race, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->place, 2);
    EXPECT_TRUE(r->finished);
    EXPECT_DOUBLE_EQ(*r->time, 74.0);
    EXPECT_DOUBLE_EQ(*r->winnerTime, 70.5);
    EXPECT_EQ(r->cars, 3);
}

TEST(CampaignResultsMerge, ABrokenFileOrRaceIsAProblemNotACrash) {
    const std::filesystem::path dir = UniqueTempDir("racer-campaign-merge");
    std::filesystem::create_directories(dir);
    // The three files are a text cut off in the middle, an object in place of an array, and an
    // array with two faulty races. The exit codes are all 0, so the problems can only come from
    // reading the files.
    std::ofstream(dir / "a.json") << "[{\"level\": 1, ";
    std::ofstream(dir / "b.json") << R"({"level": 1})";
    std::ofstream(dir / "c.json") << R"([{"level": "one", "cars": [], "player": {}}, {"level": 2, "cars": [], "player": {"place": "1"}}])";
    const CampaignResults results = CampaignResults::Merge(
        {{5, (dir / "a.json").string(), 0}, {6, (dir / "b.json").string(), 0}, {7, (dir / "c.json").string(), 0}});
    EXPECT_TRUE(results.races.empty());
    // Files a and b give one problem each and c gives two: a faulty race is left out and reading
    // goes on with the next. Races are numbered from 1 in the messages.
    ASSERT_EQ(results.problems.size(), 4u);
    EXPECT_NE(results.problems[0].find("seed 5: "), std::string::npos);
    EXPECT_NE(results.problems[0].find("not valid JSON"), std::string::npos);
    EXPECT_NE(results.problems[1].find("expected a JSON array of races"), std::string::npos);
    EXPECT_NE(results.problems[2].find("seed 7, race 1: \"level\""), std::string::npos) << results.problems[2];
    EXPECT_NE(results.problems[3].find("seed 7, race 2: \"place\" is not a number"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
