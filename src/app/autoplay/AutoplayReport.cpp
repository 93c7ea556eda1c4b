/*
 * Turns a finished or interrupted run's record into two outputs: a text table on a stream and a
 * JSON array written to a file. Both walk the levels in the order they were recorded and take each
 * car's place from its position in the level's list, so that list must already hold arrivals
 * first. Print builds on PrintRaces and adds a closing line, while WriteResultsJson saves what
 * ResultsJson assembles. The report is only read here, so the outputs can be asked for in either
 * order.
 */
#include "app/autoplay/AutoplayReport.h"

#include "platform/storage/File.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// The caller pads `when`, passing "after " with a trailing space, so that the two save lines
// align.
void PrintSave(const char* when, const AutoplayReport::Save& save, std::ostream& out) {
    char line[128];
    std::snprintf(line, sizeof line, "  save %s: money %d, level %d (next level scene %d)\n", when, save.money,
                  save.lvlCount, save.lvlIndex);
    out << line;
}

// The player's own figures, after the car's name on the player's row.
std::string PlayerColumns(const AutoplayReport::Player& p) {
    // The widths 5, 8 and 6 and the three spaces repeat those of the heading row in PrintLevel;
    // change them together or the figures drift from their titles.
    char text[96];
    std::snprintf(text, sizeof text, "%5d %8d %6d   %d/%d/%d", p.coins, p.respawns, p.heartsLost, p.nitro, p.rocket,
                  p.shield);
    return text;
}

void PrintLevel(const AutoplayReport::Level& level, std::ostream& out) {
    // One buffer serves every row, so each must be written to `out` before the next is formatted.
    // snprintf cuts a longer row to fit the 200 bytes.
    char line[200];
    std::snprintf(line, sizeof line, "autoplay: level scene %d, route %.0f m, %d checkpoints%s\n", level.scene,
                  level.routeLength, level.checkpoints, level.lost ? " (lost, raced again)" : "");
    out << line;
    const AutoplayReport::CarAtStart& start = level.carAtStart;
    std::snprintf(line, sizeof line, "  your car: %s, torque %.0f, top speed %.0f km/h, grip %.2f\n",
                  start.name.c_str(), start.torque, start.topSpeed, start.wheelStiffness);
    out << line;
    std::snprintf(line, sizeof line, "  %-5s %-20s %-34s %5s %8s %6s   %s\n", "place", "car", "finish time", "coins",
                  "respawns", "hearts", "nitro/rocket/shield");
    out << line;
    // Counts finished cars only, which matches the row number because they come first in the list.
    // With two of three home, the rows read 1, 2 and "-".
    int place = 0;
    for (const AutoplayReport::Car& car : level.cars) {
        const std::string name = car.name + (car.player ? " (you)" : "");
        // The unfinished text sets the column width of 34: "not finished: 1234 m, checkpoint 5"
        // fills it exactly.
        char result[64];
        if (car.finished)
            std::snprintf(result, sizeof result, "%7.2f s", car.time);
        else
            std::snprintf(result, sizeof result, "not finished: %.0f m, checkpoint %d", car.distance, car.checkpoint);
        const std::string placeText = car.finished ? std::to_string(++place) : "-";
        // The figures belong to the level rather than to a car, so the other rows leave these
        // columns blank.
        const std::string figures = car.player ? PlayerColumns(level.player) : "";
        std::snprintf(line, sizeof line, "  %-5s %-20s %-34s %s\n", placeText.c_str(), name.c_str(), result,
                      figures.c_str());
        out << line;
    }
    for (const AutoplayReport::Purchase& bought : level.purchases) {
        std::snprintf(line, sizeof line, "  garage: bought %s for %s at %d\n", bought.what.c_str(), bought.car.c_str(),
                      bought.price);
        out << line;
    }
}

nlohmann::json CarJson(const AutoplayReport::Car& car, int place) {
    nlohmann::json json{{"name", car.name}, {"player", car.player}, {"place", place}, {"finished", car.finished},
                        {"distance", car.distance}, {"checkpoint", car.checkpoint}};
    // An unfinished car gets null, so its default time of 0 can't be read as a result. Both
    // branches are wrapped in json to give the conditional one type.
    json["time"] = car.finished ? nlohmann::json(car.time) : nlohmann::json(nullptr);
    return json;
}

nlohmann::json SaveJson(const AutoplayReport::Save& save) {
    // The library reads a braced list of pairs that each start with a string as an object, not as
    // an array.
    return {{"money", save.money}, {"lvlIndex", save.lvlIndex}, {"lvlCount", save.lvlCount}};
}

nlohmann::json LevelJson(const AutoplayReport::Level& level, uint64_t seed) {
    nlohmann::json cars = nlohmann::json::array();
    // Stays an empty object when no car in the list is marked as the player's.
    nlohmann::json player = nlohmann::json::object();
    int place = 0;
    for (const AutoplayReport::Car& car : level.cars) {
        // Unlike the table, this numbers unfinished cars too: with two of three home, the last has
        // place 3 and finished false.
        cars.push_back(CarJson(car, ++place));
        if (!car.player) continue;
        const AutoplayReport::Player& p = level.player;
        // The time is taken from the entry just pushed, so an unfinished player's null carries
        // over.
        player = {{"place", place},
                  {"finished", car.finished},
                  {"time", cars.back()["time"]},
                  {"distance", car.distance},
                  {"coins", p.coins},
                  {"respawns", p.respawns},
                  {"heartsLost", p.heartsLost},
                  {"powerUps", {{"nitro", p.nitro}, {"rocket", p.rocket}, {"shield", p.shield}}}};
    }
    const AutoplayReport::CarAtStart& start = level.carAtStart;
    const nlohmann::json playerCar = {{"car", start.name},
                                      {"torque", start.torque},
                                      {"topSpeed", start.topSpeed},
                                      {"wheelStiffness", start.wheelStiffness},
                                      {"paint", start.paint}};
    nlohmann::json purchases = nlohmann::json::array();
    for (const AutoplayReport::Purchase& bought : level.purchases)
        purchases.push_back({{"bought", bought.what}, {"car", bought.car}, {"price", bought.price}});
    // Default nlohmann objects sort their keys, so the written order is alphabetical rather than
    // the one below. "after" is null until the garage was reached, since its zeros would look like
    // a real save.
    return {{"level", level.scene},
            {"seed", seed},
            {"lost", level.lost},
            {"routeLength", level.routeLength},
            {"checkpoints", level.checkpoints},
            {"cars", std::move(cars)},
            {"player", std::move(player)},
            {"playerCarAtStart", playerCar},
            {"garagePurchases", std::move(purchases)},
            {"before", SaveJson(level.before)},
            {"after", level.reachedGarage ? SaveJson(level.after) : nlohmann::json(nullptr)}};
}

}  // namespace

int AutoplayReport::LevelsPlayed() const {
    // Three entries of which one is marked lost give 2.
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return !l.lost; }));
}

void AutoplayReport::PrintRaces(const AutoplayReport& report, std::ostream& out) {
    for (const Level& level : report.levels) PrintLevel(level, out);
    // front() and back() need at least one level, so a run without races prints no save lines.
    if (!report.levels.empty()) {
        PrintSave("before", report.levels.front().before, out);
        const Level& last = report.levels.back();
        if (last.reachedGarage) PrintSave("after ", last.after, out);
    }
}

void AutoplayReport::Print(const AutoplayReport& report, std::ostream& out) {
    PrintRaces(report, out);
    char line[128];
    // `done` decides the closing line; `stopped` is read only when it is false, with a stock
    // reason if that text is empty.
    if (report.done) {
        // untilPlaceScreen is tested first, so it wins if both flags are set.
        std::snprintf(line, sizeof line, "autoplay: %d of %d levels played to the %s\n",
                      report.LevelsPlayed(), report.levelsWanted,
                      report.untilPlaceScreen ? "place screen"
                      : report.untilLevelDone ? "level-done screen"
                                              : "garage");
        out << line;
    } else {
        out << "autoplay: stopped short: " << (report.stopped.empty() ? "the run ended first" : report.stopped)
            << "\n";
    }
}

bool AutoplayReport::WriteResultsJson(const AutoplayReport& report, uint64_t seed, const std::string& path) {
    // dump ends without a newline, so one is added to close the file.
    if (File::WriteAllText(path, ResultsJson(report, seed) + "\n")) return true;
    std::fprintf(stderr, "racer: --results-json %s: cannot write the file\n", path.c_str());
    return false;
}

std::string AutoplayReport::ResultsJson(const AutoplayReport& report, uint64_t seed) {
    nlohmann::json races = nlohmann::json::array();
    for (const Level& level : report.levels) races.push_back(LevelJson(level, seed));
    // Indents by one space per depth; a run without races gives "[]". Names must be valid UTF-8,
    // because dump throws on other bytes.
    return races.dump(1);
}
