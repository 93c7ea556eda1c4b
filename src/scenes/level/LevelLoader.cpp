/*
 * Turns the text of a level file into a LevelData in two passes. The readers first copy each JSON
 * object into plain fields, checking its keys and ranges, and throw MemberError at the first
 * fault. Then ResolveAll, which needs the finished route, gives the placements their world poses
 * and expands coin and arrow rows into single places. Parse runs both passes and turns a thrown
 * fault into error text. LoadUnchecked puts file reading in front of it, and Load adds the
 * ValidateLevel checks behind it.
 */
#include "scenes/level/LevelLoader.h"

#include "race/GameConstants.h"
#include "scenes/level/LevelValidator.h"

#include "platform/app/Application.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/MemberReader.h"
#include "platform/tween/Ease.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kFar = 10000.0f;  // metres; no level reaches this far from its route

// The keys of a RoutePlace and those of the thing placed.
std::vector<std::string_view> PlaceAnd(std::initializer_list<std::string_view> more) {
    // The views do not own their text, so callers must pass strings that outlive the returned
    // list; the string literals used here do.
    std::vector<std::string_view> keys{"at", "offset", "height", "yaw"};
    keys.insert(keys.end(), more);
    return keys;
}

// Reads only the placing keys and does not call OnlyKeys, because a box, trap or vent keeps its
// own fields in the same object. The caller has to check the keys with PlaceAnd. The world pose
// stays unset until Resolve.
RoutePlace ReadPlace(const MemberReader& f) {
    RoutePlace place;
    place.at = f.Float("at", {0.0f, kUnbounded});
    place.offset = f.Float("offset", 0.0f, {-kFar, kFar});
    place.height = f.Float("height", 0.0f, {-kFar, kFar});
    place.yaw = f.Float("yaw", 0.0f, {-360.0f, 360.0f});
    return place;
}

RoutePlace ReadPlaceOnly(const MemberReader& f) {
    f.OnlyKeys(PlaceAnd({}));
    return ReadPlace(f);
}

// For lists of bare numbers such as checkpoints: the element itself is the distance, and the other
// fields keep their RoutePlace defaults.
RoutePlace ReadDistance(const MemberReader& f) {
    RoutePlace place;
    place.at = f.AsFloat({0.0f, kUnbounded});
    return place;
}

Vector3 ReadSize(const MemberReader& f) {
    const Vector3 size = f.Vec3("size");
    // A size with even one zero or negative side is refused, so [2, 0, 1] fails.
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) f.Fail("size", "expected [x, y, z] all above 0");
    return size;
}

LevelData::Box ReadBox(const MemberReader& f) {
    f.OnlyKeys(PlaceAnd({"size"}));
    return {ReadPlace(f), ReadSize(f)};
}

// Builds the spline only after the points have passed the count, spacing and total length checks.
// The running length is the sum of straight steps between neighbouring points.
RouteSpline ReadRoute(const MemberReader& root) {
    const std::vector<MemberReader> entries = root.Elements("route");
    if (entries.size() < 2) root.Fail("route", "need at least 2 points, found " + std::to_string(entries.size()));
    std::vector<Vector3> points;
    double polyline = 0.0;
    for (const MemberReader& entry : entries) {
        points.push_back(entry.AsVec3());
        if (points.size() < 2) continue;
        const float step = Vector3::Distance(points[points.size() - 2], points.back());
        // Only neighbours are compared, so a road may come back to an earlier point. Points 0.005
        // m apart are refused, and the fault is reported on the later one.
        if (step < 0.01f) entry.Fail("the same point as the one before; expected distinct consecutive points");
        polyline += step;
    }
    // The curve is sampled every half metre as it is built: a road of thousands of kilometres
    // would take all memory before any check could refuse it.
    if (polyline > 2.0 * LevelRules::kMaxRouteLength) {
        root.Fail("route", "its points span " + std::to_string(static_cast<long long>(polyline)) + " m; a road is at most " +
                               std::to_string(static_cast<int>(LevelRules::kMaxRouteLength)) + " m");
    }
    return RouteSpline(std::move(points));
}

void ReadRoad(const MemberReader& root, LevelData& level) {
    const MemberReader road = root.Object("road");
    road.OnlyKeys({"width", "thickness", "wallHeight", "wallThickness", "openEdges"});
    level.roadWidth = road.Float("width", {4.0f, 40.0f});
    level.roadThickness = road.Float("thickness", {0.1f, 10.0f});
    level.wallHeight = road.Float("wallHeight", {0.2f, 10.0f});
    level.wallThickness = road.Float("wallThickness", {0.1f, 5.0f});
    for (const MemberReader& f : road.Elements("openEdges", true)) {
        f.OnlyKeys({"from", "to", "side"});
        LevelData::OpenEdge edge;
        edge.from = f.Float("from", {0.0f, kUnbounded});
        // The lower bound is the value just read, so `from` must be read first. With from 50, a
        // `to` of 40 is refused.
        edge.to = f.Float("to", {edge.from, kUnbounded});
        // The index of the chosen name is cast straight to RoadSide, so the names must stay in the
        // order of its enumerators. Fallback index 2 is "both".
        edge.side = static_cast<RoadSide>(f.Choice("side", {"left", "right", "both"}, 2));
        level.openEdges.push_back(edge);
    }
}

LevelData::Finish ReadFinish(const MemberReader& root) {
    const MemberReader f = root.Object("finish");
    f.OnlyKeys({"at", "depth", "slots", "moveTo", "lookAt"});
    LevelData::Finish finish;
    // The line takes only a distance: offset, height or yaw beside it would be refused by OnlyKeys
    // above.
    finish.line.at = f.Float("at", {0.0f, kUnbounded});
    finish.depth = f.Float("depth", finish.depth, {0.5f, 50.0f});
    for (const MemberReader& slot : f.Elements("slots")) finish.slots.push_back(ReadPlaceOnly(slot));
    finish.moveTo = ReadPlaceOnly(f.Object("moveTo"));
    finish.lookAt = ReadPlaceOnly(f.Object("lookAt"));
    return finish;
}

EaseType ReadEase(const MemberReader& f) {
    // An absent easing is valid and gets the default. The check also has to come before at(),
    // which throws its own exception type for a missing key.
    if (!f.Has("type")) return EaseType::easeInQuad;
    const nlohmann::json& value = f.json().at("type");
    std::optional<EaseType> ease;
    if (value.is_string()) ease = Ease::FromName(value.get<std::string>());
    if (value.is_number_integer()) ease = Ease::FromNumber(value.get<int>());
    // Reached with no easing for an unknown name or number, and for any other JSON type. A number
    // written 3.0 is refused too, since the JSON library stores it as floating point.
    if (!ease) f.Fail("type", "expected an easing name such as easeInOutQuad, or its number 0 to 32");
    return *ease;
}

TrapData ReadTrap(const MemberReader& f) {
    TrapData trap;
    // The kind is read before the key check because it decides which keys are allowed. The names
    // must stay in the order of TrapData::Kind, as the index is cast to it.
    trap.kind = static_cast<TrapData::Kind>(f.Choice("kind", {"barrier", "hammer", "sliding", "rotating"}));
    switch (trap.kind) {
        case TrapData::Kind::Barrier:
            // Each kind lists just its own fields, so a `length` on a barrier is an error instead
            // of being silently dropped. Fields of other kinds keep their TrapData defaults.
            f.OnlyKeys(PlaceAnd({"kind", "size", "secondsTillNextExecute"}));
            trap.secondsTillNextExecute = f.Float("secondsTillNextExecute", {0.0f, 60.0f});
            break;
        case TrapData::Kind::Hammer:
            f.OnlyKeys(PlaceAnd({"kind", "size", "secondsTillNextExecute", "length"}));
            trap.secondsTillNextExecute = f.Float("secondsTillNextExecute", {0.0f, 60.0f});
            trap.length = f.Float("length", {0.0f, 50.0f});
            break;
        case TrapData::Kind::Sliding:
            f.OnlyKeys(PlaceAnd({"kind", "size", "secondsTillNextExecute", "type", "length"}));
            trap.secondsTillNextExecute = f.Float("secondsTillNextExecute", 3.0f, {0.0f, 60.0f});
            trap.type = ReadEase(f);
            trap.length = f.Float("length", {0.0f, 50.0f});
            break;
        case TrapData::Kind::Rotating:
            f.OnlyKeys(PlaceAnd({"kind", "size", "rotateTime", "type", "rotationVector", "rotatingAngle"}));
            trap.rotateTime = f.Float("rotateTime", trap.rotateTime, {0.05f, 60.0f});
            trap.type = ReadEase(f);
            // Another index cast: x, y, z must match the order of RotationVector, and x is the
            // fallback.
            trap.rotationVector = static_cast<TrapData::RotationVector>(f.Choice("rotationVector", {"x", "y", "z"}, 0));
            trap.rotatingAngle = f.Float("rotatingAngle", trap.rotatingAngle, {-100.0f, 100.0f});
            break;
    }
    trap.place = ReadPlace(f);
    trap.size = ReadSize(f);
    return trap;
}

LevelData::CoinRow ReadCoinRow(const MemberReader& f) {
    f.OnlyKeys({"from", "count", "spacing", "offset", "toOffset", "height"});
    LevelData::CoinRow row;
    row.from = f.Float("from", {0.0f, kUnbounded});
    row.count = f.Int("count", {1, 500});
    row.spacing = f.Float("spacing", row.spacing, {0.5f, 100.0f});
    row.offset = f.Float("offset", 0.0f, {-kFar, kFar});
    // Falls back to the offset read on the line above, so a row without toOffset runs parallel to
    // the route. Swapping the two lines would lose that.
    row.toOffset = f.Float("toOffset", row.offset, {-kFar, kFar});
    row.height = f.Float("height", row.height, {-kFar, kFar});
    return row;
}

LevelData::Vent ReadVent(const MemberReader& f) {
    f.OnlyKeys(PlaceAnd({"speed"}));
    return {ReadPlace(f), f.Float("speed", {-10000.0f, 10000.0f})};
}

LevelData::ArrowRow ReadArrowRow(const MemberReader& f) {
    f.OnlyKeys({"from", "count", "spacing", "offset", "height", "pointing", "normal", "hilighted"});
    LevelData::ArrowRow row;
    row.from = f.Float("from", {0.0f, kUnbounded});
    row.count = f.Int("count", {1, 100});
    row.spacing = f.Float("spacing", row.spacing, {0.5f, 100.0f});
    row.offset = f.Float("offset", 0.0f, {-kFar, kFar});
    row.height = f.Float("height", row.height, {-kFar, kFar});
    // Mapped by hand rather than cast, since "both" is no valid direction for an arrow.
    row.pointing = f.Choice("pointing", {"left", "right"}) == 0 ? RoadSide::Left : RoadSide::Right;
    row.normal = f.Rgba("normal");
    row.hilighted = f.Rgba("hilighted");
    return row;
}

// Fills everything the file states but leaves `coins`, each row's `arrows` and all world poses for
// ResolveAll. Unknown keys are checked first, so a misspelt required field is reported under the
// name it was given, not as missing.
LevelData Read(const MemberReader& root) {
    root.OnlyKeys({"level", "moneyForLevel", "hasCoins", "hasHearts", "route", "road", "checkpoints", "respawns",
                   "finish", "playerStart", "botStarts", "shopPoint", "traps", "coinRows", "badstuff",
                   "instantFail", "vents", "arrowRows"});
    LevelData level;
    level.level = root.Int("level", {1, kLevelCount});
    level.moneyForLevel = root.Int("moneyForLevel", {0, 1000000});
    level.hasCoins = root.Bool("hasCoins");
    level.hasHearts = root.Bool("hasHearts");
    level.route = ReadRoute(root);
    ReadRoad(root, level);
    for (const MemberReader& f : root.Elements("checkpoints")) level.checkpoints.push_back(ReadDistance(f));
    for (const MemberReader& f : root.Elements("respawns")) level.respawns.push_back(ReadDistance(f));
    level.finish = ReadFinish(root);
    level.playerStart = ReadPlaceOnly(root.Object("playerStart"));
    for (const MemberReader& f : root.Elements("botStarts")) level.botStarts.push_back(ReadPlaceOnly(f));
    level.shopPoint = ReadPlaceOnly(root.Object("shopPoint"));
    // The flag true marks an optional list: when it is absent, the loop has nothing to read and
    // the level's list stays empty.
    for (const MemberReader& f : root.Elements("traps", true)) level.traps.push_back(ReadTrap(f));
    for (const MemberReader& f : root.Elements("coinRows", true)) level.coinRows.push_back(ReadCoinRow(f));
    for (const MemberReader& f : root.Elements("badstuff", true)) level.badstuff.push_back(ReadBox(f));
    for (const MemberReader& f : root.Elements("instantFail", true)) level.instantFail.push_back(ReadBox(f));
    for (const MemberReader& f : root.Elements("vents", true)) level.vents.push_back(ReadVent(f));
    for (const MemberReader& f : root.Elements("arrowRows", true)) level.arrowRows.push_back(ReadArrowRow(f));
    return level;
}

void Resolve(const RouteSpline& route, RoutePlace& place) {
    const RouteFrame frame = route.FrameAt(place.at);
    // Offset and height are measured along the road's own axes, so they tilt with it. With point
    // (0, 0, 10), right (1, 0, 0) and up (0, 1, 0), offset 2 and height 1 give (2, 1, 10).
    place.position = glm::vec3(frame.point) + glm::vec3(frame.right) * place.offset + glm::vec3(frame.up) * place.height;
    // The yaw is the right-hand factor, so it turns the place about the road's up axis. With the
    // factors swapped it would turn about the world's, which differs on slopes.
    place.rotation = Quaternion::LookRotation(frame.forward, frame.up) * Quaternion::AngleAxis(place.yaw, Vector3::up);
}

// Must run once per level: poses are simply overwritten, but coins and arrows are appended, so a
// second call would double them. A new kind of placement needs a line here or it keeps its default
// pose.
void ResolveAll(LevelData& level) {
    const RouteSpline& route = level.route;
    const auto resolve = [&](RoutePlace& place) { Resolve(route, place); };
    for (RoutePlace& p : level.checkpoints) resolve(p);
    for (RoutePlace& p : level.respawns) resolve(p);
    resolve(level.finish.line);
    for (RoutePlace& p : level.finish.slots) resolve(p);
    resolve(level.finish.moveTo);
    resolve(level.finish.lookAt);
    resolve(level.playerStart);
    for (RoutePlace& p : level.botStarts) resolve(p);
    resolve(level.shopPoint);
    for (TrapData& trap : level.traps) resolve(trap.place);
    for (LevelData::Box& box : level.badstuff) resolve(box.place);
    for (LevelData::Box& box : level.instantFail) resolve(box.place);
    for (LevelData::Vent& vent : level.vents) resolve(vent.place);

    for (const LevelData::CoinRow& row : level.coinRows) {
        for (int i = 0; i < row.count; ++i) {
            // The share runs from 0 at the first coin to 1 at the last. Five coins from offset -2
            // to 2 land at -2, -1, 0, 1 and 2. A single coin would divide by zero, so it takes
            // share 0 and sits at `offset`.
            const float share = row.count > 1 ? static_cast<float>(i) / static_cast<float>(row.count - 1) : 0.0f;
            RoutePlace coin;
            coin.at = row.from + row.spacing * static_cast<float>(i);
            coin.offset = Math::Lerp(row.offset, row.toOffset, share);
            coin.height = row.height;
            resolve(coin);
            level.coins.push_back(coin);
        }
    }
    // Arrows stay inside their row, unlike coins, which go into one list for the level, so each
    // arrow keeps its row's direction and colours.
    for (LevelData::ArrowRow& row : level.arrowRows) {
        for (int i = 0; i < row.count; ++i) {
            RoutePlace arrow;
            arrow.at = row.from + row.spacing * static_cast<float>(i);
            arrow.offset = row.offset;
            arrow.height = row.height;
            resolve(arrow);
            row.arrows.push_back(arrow);
        }
    }
}

}  // namespace

LevelLoadResult LevelLoader::LoadUnchecked(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    switch (read.status) {
        case File::ReadResult::Status::Read: return Parse(read.text, path);
        case File::ReadResult::Status::Missing: return {std::nullopt, path + ": missing"};
        default: return {std::nullopt, path + ": cannot be read: " + read.reason};
    }
}

LevelLoadResult LevelLoader::Load(const std::string& path) {
    LevelLoadResult loaded = LoadUnchecked(path);
    if (!loaded.level) return loaded;
    const std::vector<std::string> problems = ValidateLevel(*loaded.level);
    if (problems.empty()) return loaded;
    // Only the first problem is spelled out; with three, the text ends in "and 2 more". The loaded
    // level is dropped, so a result never holds both a level and an error.
    std::string error = path + ": " + problems.front();
    if (problems.size() > 1)
        error += " (and " + std::to_string(problems.size() - 1) + " more; racer --validate-levels lists them)";
    return {std::nullopt, std::move(error)};
}

LevelLoadResult LevelLoader::Parse(const std::string& text, const std::string& source) {
    const JsonText::Parsed parsed = JsonText::Parse(text);
    if (!parsed.root) return {std::nullopt, source + ": " + parsed.error};
    // Refers into `parsed`, which therefore has to stay alive until reading is done.
    const nlohmann::json& root = *parsed.root;
    if (!root.is_object()) return {std::nullopt, source + ": expected a JSON object at the top"};
    try {
        LevelData level = Read(MemberReader(root, ""));
        level.source = source;
        ResolveAll(level);
        return {std::move(level), ""};
    } catch (const MemberError& e) {
        return {std::nullopt, source + ": " + e.member + ": " + e.problem};
    }
}

std::string LevelLoader::PathOf(int level) {
    char name[32];
    // Pads to two digits, so level 7 gives level_07.json. The buffer holds any int, but the number
    // is not checked against kLevelCount.
    std::snprintf(name, sizeof name, "/levels/level_%02d.json", level);
    return Application::dataPath() + name;
}
