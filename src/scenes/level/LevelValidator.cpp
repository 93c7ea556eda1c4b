/*
 * Checks a level against the rules the race relies on and describes what breaks them as "field:
 * problem" lines. ValidateLevel hands the level to a short-lived Checker, whose constructor
 * measures the route and samples it at even distances; Run then calls the checks in turn, and they
 * append to one shared list. An empty or over-long route ends the run at once, because the later
 * checks walk the road by distance. ValidateAllLevels loads the numbered levels, runs the same
 * checks on them, prints the findings and returns their count.
 */
#include "scenes/level/LevelValidator.h"

#include "race/GameConstants.h"
#include "scenes/SharedMap.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/RaceTimeEstimate.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace {

// The attribute lets the compiler check the arguments against the format string: parameter 1 is
// the format, and the values start at 2. It sits on a separate declaration because GCC does not
// accept it in this position on a definition.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf writes at most 511 characters and the terminator, so a longer message is cut short
    // rather than overrunning the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Indexed("botStarts", 2) gives "botStarts[2]", the form in which list entries are named in the
// report.
std::string Indexed(const char* field, std::size_t index) { return Format("%s[%zu]", field, index); }

// Drops the height, so distances between the results are measured in plan view.
glm::vec2 Flat(const Vector3& v) { return {v.x, v.z}; }

// Horizontal extent of a trap from its place: from the hinge for a barrier, from the centre
// for the others, including any slide.
float Reach(const TrapData& trap) {
    // For a 3 by 4 m footprint the diagonal is 5 m: a barrier reaches the full 5 m, a sliding trap
    // 2.5 m plus its slide length, the other kinds 2.5 m. Using the diagonal makes the result hold
    // whichever way the trap is turned.
    switch (trap.kind) {
        case TrapData::Kind::Barrier:
            return std::hypot(trap.size.x, trap.size.z);
        case TrapData::Kind::Sliding:
            return 0.5f * std::hypot(trap.size.x, trap.size.z) + trap.length;
        default:
            return 0.5f * std::hypot(trap.size.x, trap.size.z);
    }
}

// Good for one run on one level: problems_ is never cleared, so a second Run would repeat the
// findings. It keeps references into the level, which must outlive it.
class Checker {
public:
    explicit Checker(const LevelData& level) : level_(level), route_(level.route), length_(route_.length()) {
        // Sampling is skipped for an over-long route, since this loop would itself be one of the
        // endless walks.
        if (!TooLong()) {
            // Sample j lies at j * kSampleStep, and later checks turn indices back into distances
            // that way. A 10 m road gives samples at 0, 4 and 8 m; the end is sampled only when
            // the length is a multiple of the step.
            for (float s = 0.0f; s <= length_; s += kSampleStep) samples_.push_back(route_.PointAt(s));
        }
    }

    std::vector<std::string> Run() {
        // This has to be tested by itself: an empty route has length 0, which the length limit
        // would accept.
        if (route_.empty()) {
            Add("route", "needs at least 2 distinct points");
            return problems_;
        }
        // TooLong negates a "within the limit" comparison, so a length that is not a number also
        // ends up here; a plain "greater than" would let it through.
        if (TooLong()) {
            Add("route", Format("%.0f m of road; at most %.0f m", length_, LevelRules::kMaxRouteLength));
            return problems_;
        }
        // The checks do not use each other's results, so their order only sets the order of the
        // report.
        CheckRouteShape();
        CheckCrossings();
        CheckStarts();
        CheckCheckpoints();
        CheckRespawns();
        CheckFinish();
        CheckTraps();
        CheckCoins();
        CheckHearts();
        CheckOpenEdges();
        CheckRaceTime();
        return problems_;
    }

private:
    void Add(const std::string& field, const std::string& problem) { problems_.push_back(field + ": " + problem); }

    float HalfWidth() const { return level_.roadWidth * 0.5f; }

    // Every check walks the road in steps; past this the walks would take minutes, or never end.
    bool TooLong() const { return !(length_ <= LevelRules::kMaxRouteLength); }

    // True when `at` lies on the route; otherwise reported under `field`.
    bool Along(const std::string& field, float at) {
        // A position exactly at the end of the road still counts as on it.
        if (at <= length_) return true;
        Add(field, Format("at %.0f m, beyond the end of the road at %.0f m", at, length_));
        return false;
    }

    // On the road with `margin` to spare from its edges.
    bool OnRoad(const std::string& field, const RoutePlace& place, float margin) {
        // A place beyond the end is reported for that alone; its offset is not looked at.
        if (!Along(field, place.at)) return false;
        // On a 10 m road with a margin of 1.4 m the edge is 3.6 m, so an offset of 3.5 m passes
        // and 3.7 m does not. If the margin exceeds half the width, the edge is negative and no
        // offset fits.
        const float edge = HalfWidth() - margin;
        if (std::fabs(place.offset) <= edge) return true;
        Add(field, Format("off the road: offset %.1f m at %.0f m, where %.1f m is the most that fits", place.offset,
                          place.at, edge));
        return false;
    }

    // The largest distance along the route among the player and the bots. Things that must lie
    // ahead of the whole grid are compared with this, not with the player's place alone.
    float FrontOfGrid() const {
        float front = level_.playerStart.at;
        for (const RoutePlace& start : level_.botStarts) front = std::max(front, start.at);
        return front;
    }

    void CheckRouteShape() {
        // The uniform curve swings wide, even into loops, past a point whose neighbours lie at
        // very different distances.
        const std::vector<Vector3>& points = route_.points();
        // Starts at the third point because each comparison takes the two segments that meet at
        // point i - 1.
        for (std::size_t i = 2; i < points.size(); ++i) {
            const float before = Vector3::Distance(points[i - 2], points[i - 1]);
            const float after = Vector3::Distance(points[i - 1], points[i]);
            // Taking the larger of the two quotients catches a jump in either direction: spacings
            // of 10 m then 40 m, or 40 m then 10 m, both give 4. Neither distance can be zero
            // here, since a route with equal consecutive points is empty and Run has already
            // returned.
            const float ratio = std::max(before / after, after / before);
            if (ratio > LevelRules::kMaxSpacingRatio) {
                Add(Indexed("route", i), Format("%.0f m from route[%zu], which is %.0f m from route[%zu]; keep "
                                                "neighbouring spacings within %.0f times of each other, or the "
                                                "curve overshoots",
                                                after, i - 1, before, i - 2, LevelRules::kMaxSpacingRatio));
                // One uneven spacing is enough to report; the rest of the points are not compared.
                break;
            }
        }

        // Grades are taken over 8 m of road, 4 m either side of s, the same reach BendRadiusAt
        // uses.
        constexpr float kHalfRun = 4.0f;
        float tightest = std::numeric_limits<float>::infinity();
        float tightestAt = 0.0f;
        float steepest = 0.0f;
        float steepestAt = 0.0f;
        // Stays 4 m away from both ends, because PointAt clamps its distance and would otherwise
        // shorten the run being measured. A road under 8 m is not walked at all, leaving the
        // starting values, which pass both limits.
        for (float s = kHalfRun; s + kHalfRun <= length_; s += 2.0f) {
            const float radius = route_.BendRadiusAt(s);
            // Only the tightest bend and the steepest grade are kept, so a long bad stretch gives
            // one message each instead of one per step.
            if (radius < tightest) {
                tightest = radius;
                tightestAt = s;
            }
            const Vector3 a = route_.PointAt(s - kHalfRun);
            const Vector3 c = route_.PointAt(s + kHalfRun);
            const float run = glm::length(Flat(c) - Flat(a));
            // Climb over horizontal run, so 1.2 m up over 8 m is 0.15. Where the two points are
            // almost directly above each other, the grade is set to infinity instead of dividing
            // by nearly zero.
            const float grade = run > 1e-3f ? std::fabs(c.y - a.y) / run : std::numeric_limits<float>::infinity();
            if (grade > steepest) {
                steepest = grade;
                steepestAt = s;
            }
        }
        // A few per cent of slack: the radius through sampled points wavers that much on an even arc.
        if (tightest < LevelRules::kMinBendRadius * 0.98f) {
            Add("route", Format("a bend of radius %.0f m at %.0f m; keep bends at %.0f m or wider", tightest,
                                tightestAt, LevelRules::kMinBendRadius));
        }
        if (steepest > LevelRules::kMaxGrade) {
            Add("route", Format("a grade of %.0f %% at %.0f m; at most %.0f %%", steepest * 100.0f, steepestAt,
                                LevelRules::kMaxGrade * 100.0f));
        }
    }

    // Where the road passes over itself it must clear the road below.
    void CheckCrossings() {
        // Centre lines nearer than this in plan leave too little room for two roads with their
        // walls side by side. A 12 m road with 0.5 m walls gives 14 m.
        const float near = level_.roadWidth + 2.0f * level_.wallThickness + 1.0f;
        const float apart = 3.0f * near;  // closer along the route than this is the same stretch
        const std::vector<Vector3>& points = samples_;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The extra 1 makes up for the division being cut to a whole number. With near at 14
            // m, apart is 42 m: 42 / 4 gives 10, plus 1 is 11 samples, or 44 m further on. Without
            // such a gap, neighbouring samples would count as a crossing.
            for (std::size_t j = i + static_cast<std::size_t>(apart / kSampleStep) + 1; j < points.size(); ++j) {
                if (glm::distance(Flat(points[i]), Flat(points[j])) >= near) continue;
                const float gap = std::fabs(points[i].y - points[j].y);
                if (gap >= LevelRules::kBridgeClearance) continue;
                Add("route", Format("passes %.0f m and %.0f m come within %.0f m of each other with %.1f m between "
                                    "the road surfaces; a bridge needs %.0f m",
                                    static_cast<float>(i) * kSampleStep, static_cast<float>(j) * kSampleStep,
                                    glm::distance(Flat(points[i]), Flat(points[j])), gap,
                                    LevelRules::kBridgeClearance));
                // Stops at the first pair, since one low crossing usually brings many nearby
                // sample pairs under the limit.
                return;
            }
        }
    }

    void CheckStart(const std::string& field, const RoutePlace& start) {
        // The result is ignored on purpose of the flow: a start off the road still has its yaw,
        // height and nearby traps checked. The margin of half a car width keeps the car's side,
        // not just its centre, within the road.
        OnRoad(field, start, LevelRules::kCarWidth * 0.5f);
        // The angle is compared as given, without wrapping: -5 passes, while 355 is reported
        // although it points the same way.
        if (std::fabs(start.yaw) > LevelRules::kMaxStartYaw) {
            Add(field, Format("turned %.0f° from the route; a car starts facing along it (within %.0f°)", start.yaw,
                              LevelRules::kMaxStartYaw));
        }
        if (start.height < 0.0f || start.height > 1.0f) {
            Add(field, Format("%.1f m above the road; a car starts on it (0 to 1 m)", start.height));
        }
        for (const TrapData& trap : level_.traps) {
            // Only the distance along the route counts, so a trap on the far side of the road is
            // also too close. With a reach of 2.5 m, the trap must be at least 8 m from the start.
            if (std::fabs(trap.place.at - start.at) < Reach(trap) + LevelRules::kCarLength) {
                Add(field, Format("within reach of the trap at %.0f m", trap.place.at));
            }
        }
    }

    // Two car footprints, both facing along the route, must not overlap.
    void CheckApart(const std::vector<std::pair<std::string, const RoutePlace*>>& cars) {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                const RoutePlace& a = *cars[i].second;
                const RoutePlace& b = *cars[j].second;
                // Footprints overlap only when they are too close both along and across. Cars
                // level with each other but 3 m apart sideways pass, as 3 is not less than 2.8; so
                // do cars that exactly touch.
                if (std::fabs(a.at - b.at) < LevelRules::kCarLength &&
                    std::fabs(a.offset - b.offset) < LevelRules::kCarWidth) {
                    Add(cars[j].first, Format("overlaps %s (%.1f m along, %.1f m across; a car needs %.1f by %.1f m)",
                                              cars[i].first.c_str(), std::fabs(a.at - b.at),
                                              std::fabs(a.offset - b.offset), LevelRules::kCarLength,
                                              LevelRules::kCarWidth));
                }
            }
        }
    }

    void CheckStarts() {
        const std::size_t bots = level_.botStarts.size();
        if (bots < LevelRules::kMinBots || bots > LevelRules::kMaxBots) {
            Add("botStarts", Format("need %d to %d bots, found %zu", LevelRules::kMinBots, LevelRules::kMaxBots, bots));
        }
        // The player goes in first, and CheckApart reports under the later entry, so a bot
        // overlapping the player is listed under the bot. The list holds pointers into the level,
        // which stay valid while it is only read.
        std::vector<std::pair<std::string, const RoutePlace*>> cars{{"playerStart", &level_.playerStart}};
        CheckStart("playerStart", level_.playerStart);
        for (std::size_t i = 0; i < bots; ++i) {
            CheckStart(Indexed("botStarts", i), level_.botStarts[i]);
            cars.emplace_back(Indexed("botStarts", i), &level_.botStarts[i]);
        }
        CheckApart(cars);

        const float shopDistance = Vector3::Distance(level_.shopPoint.position, level_.playerStart.position);
        if (shopDistance > 40.0f) {
            Add("shopPoint", Format("%.0f m from the player's start; the shop camera looks at the car from there "
                                    "(within 40 m)", shopDistance));
        }
    }

    void CheckCheckpoints() {
        const auto& checkpoints = level_.checkpoints;
        if (checkpoints.empty()) {
            Add("checkpoints", "need at least 1 checkpoint, found 0");
            // The code below calls front() and back(), which must not be used on an empty list.
            return;
        }
        if (checkpoints.front().at <= FrontOfGrid()) {
            Add("checkpoints[0]", Format("at %.0f m, not ahead of the starting grid, whose front car stands at %.0f m",
                                         checkpoints.front().at, FrontOfGrid()));
        }
        for (std::size_t i = 0; i < checkpoints.size(); ++i) {
            const std::string field = Indexed("checkpoints", i);
            if (!Along(field, checkpoints[i].at)) continue;
            if (i > 0 && checkpoints[i].at <= checkpoints[i - 1].at) {
                Add(field, Format("at %.0f m, not after checkpoints[%zu] at %.0f m", checkpoints[i].at, i - 1,
                                  checkpoints[i - 1].at));
                // Skips the height walk too, because the stretch between two checkpoints in the
                // wrong order has no length to walk.
                continue;
            }
            // A car is taken for fallen when it is 50 m above or below the checkpoint it drives to.
            const float from = i == 0 ? checkpoints[i].at : checkpoints[i - 1].at;
            // Each checkpoint is compared with the road driven towards it, and the last one also
            // with the road after it. With checkpoints at 100, 300 and 500 m on a 700 m road, the
            // walks cover 100 to 100, 100 to 300, and 300 to 700.
            const float to = i + 1 == checkpoints.size() ? length_ : checkpoints[i].at;
            const float height = checkpoints[i].position.y;
            for (float s = from; s <= to; s += 4.0f) {
                const float rise = route_.PointAt(s).y - height;
                // The limit of 40 m leaves 10 m to spare before the fall check fires.
                if (std::fabs(rise) > LevelRules::kFallSafeHeight) {
                    Add(field, Format("the road at %.0f m is %.0f m off this checkpoint's height; cars there would be "
                                      "taken for fallen (keep within %.0f m)",
                                      s, rise, LevelRules::kFallSafeHeight));
                    break;
                }
            }
        }
        // Comparing the last one is enough while the order holds, since the others come before it.
        // A checkpoint exactly on the finish line passes.
        if (checkpoints.back().at > level_.finish.line.at) {
            Add(Indexed("checkpoints", checkpoints.size() - 1),
                Format("at %.0f m, beyond the finish line at %.0f m", checkpoints.back().at, level_.finish.line.at));
        }
    }

    void CheckRespawns() {
        const auto& respawns = level_.respawns;
        if (respawns.empty()) {
            Add("respawns", "need at least 1 respawn volume, found 0");
            return;
        }
        if (respawns.front().at <= FrontOfGrid()) {
            Add("respawns[0]", Format("at %.0f m, not ahead of the starting grid, so some cars never pass it",
                                      respawns.front().at));
        }
        for (std::size_t i = 0; i < respawns.size(); ++i) {
            const std::string field = Indexed("respawns", i);
            if (!Along(field, respawns[i].at)) continue;
            if (i > 0 && respawns[i].at <= respawns[i - 1].at) {
                Add(field, Format("at %.0f m, not after respawns[%zu] at %.0f m", respawns[i].at, i - 1,
                                  respawns[i - 1].at));
            }
            // Runs for out-of-order volumes as well, because being within a trap's reach does not
            // depend on the order.
            for (std::size_t t = 0; t < level_.traps.size(); ++t) {
                const TrapData& trap = level_.traps[t];
                if (std::fabs(trap.place.at - respawns[i].at) < Reach(trap) + LevelRules::kCarLength) {
                    Add(field, Format("at %.0f m, within reach of traps[%zu]; a car put back there is hit again",
                                      respawns[i].at, t));
                }
            }
        }
    }

    void CheckFinish() {
        const LevelData::Finish& finish = level_.finish;
        // Without a finish line on the road there is nothing to measure from, so slots, camera and
        // scenery are left unchecked.
        if (!Along("finish", finish.line.at)) return;
        if (finish.line.at <= FrontOfGrid()) Add("finish", "the finish line is not ahead of the starting grid");

        const std::size_t cars = level_.botStarts.size() + 1;
        // At most 6 bots and the player make 7 cars, so for a permitted grid the minimum of 8
        // decides. The car count takes over only when there are more bots than allowed.
        const std::size_t needed = std::max<std::size_t>(cars, LevelRules::kMinSlots);
        if (finish.slots.size() < needed) {
            Add("finish.slots", Format("need a slot for each of the %zu cars and at least %d, found %zu", cars,
                                       LevelRules::kMinSlots, finish.slots.size()));
        }
        std::vector<std::pair<std::string, const RoutePlace*>> slots;
        for (std::size_t i = 0; i < finish.slots.size(); ++i) {
            const std::string field = Indexed("finish.slots", i);
            // A slot off the road has already been reported and is left out of the overlap check.
            if (!OnRoad(field, finish.slots[i], LevelRules::kCarWidth * 0.5f)) continue;
            // The slot's centre must lie beyond the back half of the finish volume: with the line
            // at 500 m and a depth of 4 m, it has to be past 502 m.
            if (finish.slots[i].at <= finish.line.at + finish.depth * 0.5f) {
                Add(field, Format("at %.0f m, not past the finish line at %.0f m", finish.slots[i].at, finish.line.at));
            }
            slots.emplace_back(field, &finish.slots[i]);
        }
        CheckApart(slots);

        const float cameraDistance = Vector3::Distance(finish.moveTo.position, finish.line.position);
        if (cameraDistance > 100.0f) {
            Add("finish.moveTo", Format("%.0f m from the finish line; the finish view should keep the parked cars in "
                                        "sight (within 100 m)", cameraDistance));
        }
        const float lookDistance = Vector3::Distance(finish.lookAt.position, finish.line.position);
        if (lookDistance > 60.0f) {
            Add("finish.lookAt", Format("%.0f m from the finish line; expected within 60 m", lookDistance));
        }
        CheckSceneryClear();
    }

    // The shared scenery's hills must stay out of the finish view and off the road.
    void CheckSceneryClear() {
        const std::vector<SharedMap::Hill> hills = SharedMap::Hills();
        const LevelData::Finish& finish = level_.finish;
        for (size_t i = 0; i < hills.size(); ++i) {
            if (hills[i].Crosses(finish.moveTo.position, finish.lookAt.position)) {
                Add("finish.moveTo", Format("the view to finish.lookAt passes through scenery hill %zu; the place "
                                            "screen would show the inside of a hill", i));
            }
            // Tests the straight lines between control points, not the curve itself. Writing the
            // bound as k + 1 avoids subtracting from an unsigned size, which would wrap on an
            // empty list.
            for (size_t k = 0; k + 1 < level_.route.points().size(); ++k) {
                if (!hills[i].Crosses(level_.route.points()[k], level_.route.points()[k + 1])) continue;
                Add("route", Format("point %zu runs through scenery hill %zu", k, i));
                // One message per hill is enough, however many segments cross it.
                break;
            }
        }
    }

    void CheckTraps() {
        // With no respawn volumes the limit becomes the end of the road, so a trap anywhere on it
        // is reported.
        const float firstRespawn = level_.respawns.empty() ? length_ : level_.respawns.front().at;
        for (std::size_t i = 0; i < level_.traps.size(); ++i) {
            const TrapData& trap = level_.traps[i];
            const std::string field = Indexed("traps", i);
            // A margin of 0 asks only that the trap's place is on the road; its body may stick out
            // past the edge.
            if (!OnRoad(field, trap.place, 0.0f)) continue;
            // The near end of the trap counts here and the far end in the finish test below. A
            // trap at 200 m reaching 5 m needs the first respawn before 195 m and the finish line
            // beyond 205 m.
            if (trap.place.at - Reach(trap) <= firstRespawn) {
                Add(field, Format("at %.0f m, before the first respawn volume at %.0f m; a car it hits has nowhere to "
                                  "go back to",
                                  trap.place.at, firstRespawn));
            }
            if (trap.place.at + Reach(trap) >= level_.finish.line.at) {
                Add(field, Format("at %.0f m, reaches the finish line or the parking behind it", trap.place.at));
            }
            if (trap.kind == TrapData::Kind::Hammer && trap.secondsTillNextExecute < 2.5f) {
                Add(field + ".secondsTillNextExecute",
                    Format("%.1f s lets the hammer drift off its height; need at least 2.5 s",
                           trap.secondsTillNextExecute));
            }
        }
    }

    void CheckCoins() {
        // The flag and the coins must agree in both directions, so each mismatch has its own
        // message.
        if (level_.hasCoins && level_.coins.empty()) Add("hasCoins", "true, but the level has no coin rows");
        if (!level_.hasCoins && !level_.coins.empty()) Add("coinRows", "coins on a level whose hasCoins is false");
        std::size_t coin = 0;
        for (std::size_t i = 0; i < level_.coinRows.size(); ++i) {
            for (int k = 0; k < level_.coinRows[i].count; ++k, ++coin) {
                if (!OnRoad(Format("coinRows[%zu], coin %d", i, k), level_.coins[coin], 0.5f)) break;
            }
        }
    }

    // Where the box takes in a point a car on the road could occupy, on any pass of the road
    // near it (a volume beside a bridge may hang over the road below); -1 when nowhere.
    float BoxOnRoad(const LevelData::Box& box) const {
        const glm::vec3 half = glm::vec3(box.size) * 0.5f;
        // Undoing the box's rotation lets the test below compare plain coordinates with the half
        // sizes, however the box is turned.
        const Quaternion toLocal = Quaternion::Inverse(box.place.rotation);
        // A cheap first filter: the radius of a sphere around the box, half the road, and 8 m to
        // spare. The slack covers the up to 4 m of road each sample stands for and the height of
        // the tested points, so no sample that matters is dropped.
        const float near = glm::length(half) + HalfWidth() + 2.0f * kSampleStep;
        for (std::size_t j = 0; j < samples_.size(); ++j) {
            if (glm::distance(glm::vec3(samples_[j]), glm::vec3(box.place.position)) > near) continue;
            const float at = static_cast<float>(j) * kSampleStep;
            // Each nearby sample stands for the road up to the next one, walked in half-metre
            // steps and cut off at the road's end.
            for (float s = at; s < std::min(at + kSampleStep, length_); s += 0.5f) {
                const RouteFrame frame = route_.FrameAt(s);
                for (float across = -HalfWidth(); across <= HalfWidth(); across += 0.5f) {
                    for (const float up : {0.1f, 1.5f}) {
                        const glm::vec3 point =
                            glm::vec3(frame.point) + glm::vec3(frame.right) * across + glm::vec3(frame.up) * up;
                        const glm::vec3 local = toLocal * (point - glm::vec3(box.place.position));
                        if (std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y &&
                            std::fabs(local.z) <= half.z) {
                            return s;
                        }
                    }
                }
            }
        }
        return -1.0f;
    }

    void CheckHearts() {
        if (level_.hasHearts && level_.badstuff.empty()) Add("hasHearts", "true, but the level has no badstuff obstacles");
        if (!level_.hasHearts && !level_.badstuff.empty()) Add("badstuff", "obstacles on a level whose hasHearts is false");
        if (!level_.hasHearts && !level_.instantFail.empty()) {
            Add("instantFail", "volumes on a level whose hasHearts is false");
        }
        for (std::size_t i = 0; i < level_.badstuff.size(); ++i) {
            const LevelData::Box& box = level_.badstuff[i];
            const std::string field = Indexed("badstuff", i);
            if (!OnRoad(field, box.place, 0.0f)) continue;
            // Half the diagonal is the most the box can extend sideways at any yaw, so the gaps
            // below are never overestimated.
            const float halfAcross = 0.5f * std::hypot(box.size.x, box.size.z);
            const float leftGap = box.place.offset - halfAcross + HalfWidth();
            const float rightGap = HalfWidth() - (box.place.offset + halfAcross);
            // Only the wider side has to let a car through. On a 12 m road, a 3 by 4 m box at
            // offset 3 leaves 6.5 m on the left and 0.5 m on the right, which passes; but its edge
            // is only 0.5 m from the centre line, so the next test reports it.
            if (std::max(leftGap, rightGap) < LevelRules::kPassGap) {
                Add(field, Format("at %.0f m leaves no gap of %.0f m for a car to pass", box.place.at,
                                  LevelRules::kPassGap));
            } else if (std::fabs(box.place.offset) - halfAcross < LevelRules::kCentreLineClear) {
                Add(field, Format("at %.0f m stands on the centre line, which the bots follow; facing it respawns "
                                  "them behind it for ever (keep %.1f m clear)",
                                  box.place.at, LevelRules::kCentreLineClear));
            }
            // Catches obstacles behind the grid too, as anything up to one car length past the
            // front car fails.
            if (box.place.at <= FrontOfGrid() + LevelRules::kCarLength) {
                Add(field, Format("at %.0f m, in the starting grid", box.place.at));
            }
        }
        for (std::size_t i = 0; i < level_.instantFail.size(); ++i) {
            const std::string field = Indexed("instantFail", i);
            if (!Along(field, level_.instantFail[i].place.at)) continue;
            const float where = BoxOnRoad(level_.instantFail[i]);
            // 0 is a valid distance, the very start of the road, so only a negative result means
            // the road is clear.
            if (where >= 0.0f) {
                Add(field, Format("covers the road at %.0f m; a car driving there would lose at once", where));
            }
        }
    }

    void CheckOpenEdges() {
        // A missing list counts as being passed only at the end of the road, so edges that open
        // earlier are reported.
        const float firstCheckpoint = level_.checkpoints.empty() ? length_ : level_.checkpoints.front().at;
        const float firstRespawn = level_.respawns.empty() ? length_ : level_.respawns.front().at;
        for (std::size_t i = 0; i < level_.openEdges.size(); ++i) {
            const LevelData::OpenEdge& edge = level_.openEdges[i];
            const std::string field = Indexed("road.openEdges", i);
            if (!Along(field, edge.to)) continue;
            // Both must be behind the car, so the later one decides: with a checkpoint at 80 m and
            // a respawn at 120 m, an edge may open from 120 m on.
            if (edge.from < std::max(firstCheckpoint, firstRespawn)) {
                Add(field, Format("opens at %.0f m, before the first checkpoint and respawn volume have been passed; "
                                  "a car falling there is never put back",
                                  edge.from));
            }
            const float below = RoadBelow(edge);
            if (below >= 0.0f) {
                Add(field, Format("a car falling off here lands on the road at %.0f m instead of being put back",
                                  below));
            }
        }
    }

    // Distance of another pass of the road a car falling off this edge would land on, or -1.
    float RoadBelow(const LevelData::OpenEdge& edge) const {
        const float reach = level_.roadWidth + 10.0f;  // how far out a falling car may land
        for (float s = edge.from; s <= edge.to; s += kSampleStep) {
            const Vector3 here = route_.PointAt(s);
            for (std::size_t j = 0; j < samples_.size(); ++j) {
                const float other = static_cast<float>(j) * kSampleStep;
                // Road this close along the route is the stretch being fallen from, or its
                // continuation. For a 12 m road reach is 22 m, so samples within 66 m are skipped.
                if (std::fabs(other - s) < 3.0f * reach) continue;
                const Vector3& there = samples_[j];
                // The other pass must be more than 1 m lower and within reach in plan view. The
                // side of the open edge is not considered, so a lower road on either side counts.
                if (there.y < here.y - 1.0f && glm::distance(Flat(here), Flat(there)) < reach) return other;
            }
        }
        return -1.0f;
    }

    void CheckRaceTime() {
        // A finish line beyond the road has already been reported by CheckFinish, and a time
        // measured to it would mean nothing.
        if (level_.finish.line.at > length_) return;
        // The limits are in real seconds, so this takes the estimate already divided by
        // kRaceTimeScale, not the game seconds.
        const float seconds = RaceTimeEstimate::RealSeconds(route_, level_.playerStart.at, level_.finish.line.at);
        if (seconds < LevelRules::kMinRealSeconds || seconds > LevelRules::kMaxRealSeconds) {
            Add("route", Format("the starting car needs about %.0f s of real time from start to finish; expected %.0f "
                                "to %.0f s",
                                seconds, LevelRules::kMinRealSeconds, LevelRules::kMaxRealSeconds));
        }
    }

    // Ties sample indices to distances: the constructor spaces samples_ by it, and the crossing,
    // box and falling checks multiply by it. A different spacing in one of these would make them
    // look at the wrong place.
    static constexpr float kSampleStep = 4.0f;

    const LevelData& level_;
    const RouteSpline& route_;
    // Declared after route_ because members are initialised in declaration order and this one is
    // read from it.
    const float length_;
    std::vector<Vector3> samples_;  // route points kSampleStep apart, from the start
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> ValidateLevel(const LevelData& level) { return Checker(level).Run(); }

int ValidateAllLevels(std::ostream& out) {
    int problems = 0;
    for (int number = 1; number <= kLevelCount; ++number) {
        const std::string path = LevelLoader::PathOf(number);
        const LevelLoadResult loaded = LevelLoader::LoadUnchecked(path);
        // A level that fails to load counts as one problem, and the remaining levels are still
        // checked.
        if (!loaded.level) {
            out << loaded.error << '\n';
            ++problems;
            continue;
        }
        std::vector<std::string> found = ValidateLevel(*loaded.level);
        // A file whose own level number differs from the one it was loaded for gets that message
        // first, and it is included in the count.
        if (loaded.level->level != number) found.insert(found.begin(), Format("level: expected %d, found %d", number, loaded.level->level));
        for (const std::string& problem : found) out << path << ": " << problem << '\n';
        problems += static_cast<int>(found.size());
    }
    // Printed only when nothing was found, so a return value of 0 goes together with this line.
    if (problems == 0) out << "all " << kLevelCount << " levels valid\n";
    return problems;
}
