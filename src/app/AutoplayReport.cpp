#include "app/AutoplayReport.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

void PrintSave(const char* when, const AutoplayReport::Save& save, std::ostream& out) {
    char line[128];
    std::snprintf(line, sizeof line, "  save %s: money %d, level %d (next level scene %d)\n", when, save.money,
                  save.lvlCount, save.lvlIndex);
    out << line;
}

void PrintLevel(const AutoplayReport::Level& level, std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: level scene %d, route %.0f m, %d checkpoints%s\n", level.scene,
                  level.routeLength, level.checkpoints, level.lost ? " (lost, raced again)" : "");
    out << line;
    const AutoplayReport::CarAtStart& start = level.carAtStart;
    std::snprintf(line, sizeof line, "  your car: %s, torque %.0f, top speed %.0f km/h, grip %.2f\n",
                  start.name.c_str(), start.torque, start.topSpeed, start.wheelStiffness);
    out << line;
    std::snprintf(line, sizeof line, "  %-5s %-20s %s\n", "place", "car", "finish time");
    out << line;
    int place = 0;
    for (const AutoplayReport::Car& car : level.cars) {
        const std::string name = car.name + (car.player ? " (you)" : "");
        if (car.finished)
            std::snprintf(line, sizeof line, "  %-5d %-20s %7.2f s\n", ++place, name.c_str(), car.time);
        else
            std::snprintf(line, sizeof line, "  %-5s %-20s not finished: %.0f m along the route, checkpoint %d\n",
                          "-", name.c_str(), car.distance, car.checkpoint);
        out << line;
    }
    for (const AutoplayReport::Purchase& bought : level.purchases) {
        std::snprintf(line, sizeof line, "  garage: bought %s for %s at %d\n", bought.what.c_str(), bought.car.c_str(),
                      bought.price);
        out << line;
    }
}

}  // namespace

int AutoplayReport::LevelsPlayed() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return !l.lost; }));
}

void AutoplayReport::Print(const AutoplayReport& report, std::ostream& out) {
    for (const Level& level : report.levels) PrintLevel(level, out);
    if (!report.levels.empty()) {
        PrintSave("before", report.levels.front().before, out);
        const Level& last = report.levels.back();
        if (last.reachedGarage) PrintSave("after ", last.after, out);
    }
    char line[128];
    if (report.done) {
        std::snprintf(line, sizeof line, "autoplay: %d of %d levels played to the %s\n",
                      report.LevelsPlayed(), report.levelsWanted,
                      report.untilPlaceScreen ? "place screen" : "garage");
        out << line;
    } else {
        out << "autoplay: stopped short: " << (report.stopped.empty() ? "the run ended first" : report.stopped)
            << "\n";
    }
}
