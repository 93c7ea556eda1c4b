/*
 * Turns one race object of the results JSON into a CampaignRace. FromJson checks the parts it
 * cannot do without (level, cars, player) and then fills in the rest, where an absent field keeps
 * its default. The helpers above it look fields up without throwing and bridge older layouts, such
 * as files without a "player" object. Some reads still throw a json exception on a value of the
 * wrong type, so a caller has to catch those as well as check the result.
 */
#include "app/campaign/CampaignRace.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Gives null for an absent key, because operator[] on a const json must not be used with a key
// that is not there.
const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An absent field counts as success and leaves `value` as it was; only a field of another kind
// fails. A fraction is cut off, so 2.7 reads as 2.
bool ReadInt(const json& object, const char* key, int& value, std::string& error) {
    const json* field = Member(object, key);
    if (!field) return true;
    if (!field->is_number()) {
        error = std::string("\"") + key + "\" is not a number";
        return false;
    }
    value = field->get<int>();
    return true;
}

// A finish time in game seconds: "time", or "finishTime" as the sweep's early files have it.
std::optional<double> Seconds(const json& car) {
    // "time" wins when both are numbers; one that is null or text falls through to "finishTime".
    for (const char* key : {"time", "finishTime"})
        if (const json* time = Member(car, key); time && time->is_number()) return time->get<double>();
    return std::nullopt;
}

// Files without a "player" object: the player's own row among the cars, placed by its order.
json PlayerFromCars(const json& cars) {
    // The row's index gives the place, so a player in the third row (i = 2) gets place 3. Null
    // comes back when no row is marked as the player's.
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const json& car = cars[i];
        if (!car.is_object() || !car.value("player", false)) continue;
        json player = {{"place", static_cast<int>(i) + 1}, {"finished", car.value("finished", false)}};
        if (const std::optional<double> time = Seconds(car)) player["time"] = *time;
        return player;
    }
    return nullptr;
}

std::optional<int> SavedMoney(const json& race, const char* when) {
    const json* save = Member(race, when);
    if (!save || !save->is_object()) return std::nullopt;
    const json* money = Member(*save, "money");
    if (!money || !money->is_number()) return std::nullopt;
    return money->get<int>();
}

}  // namespace

std::optional<CampaignRace> CampaignRace::FromJson(const json& race, std::string& error) {
    if (!race.is_object()) {
        error = "a race is not a JSON object";
        return std::nullopt;
    }
    CampaignRace r;
    const json* level = Member(race, "level");
    const json* cars = Member(race, "cars");
    // Stays null when the race has its own "player", so the next line then takes the race's own.
    const json fromCars = cars && cars->is_array() && !Member(race, "player") ? PlayerFromCars(*cars) : json();
    const json* player = fromCars.is_object() ? &fromCars : Member(race, "player");
    if (!level || !level->is_number_integer()) {
        error = "\"level\" is missing or not a whole number";
        return std::nullopt;
    }
    if (!cars || !cars->is_array()) {
        error = "\"cars\" is missing or not an array";
        return std::nullopt;
    }
    if (!player || !player->is_object()) {
        error = "\"player\" is missing or not an object";
        return std::nullopt;
    }
    r.level = level->get<int>();
    if (const json* seed = Member(race, "seed"); seed && seed->is_number_unsigned()) r.seed = seed->get<uint64_t>();
    if (const json* lost = Member(race, "lost"); lost && lost->is_boolean()) r.lost = lost->get<bool>();
    r.cars = static_cast<int>(cars->size());
    // The first finished row counts as the winner, which relies on the cars being listed in the
    // order they arrived.
    for (const json& car : *cars)
        if (car.is_object() && car.value("finished", false)) {
            r.winnerTime = Seconds(car);
            break;
        }
    // The first field of the wrong kind ends the chain, so `error` names that one.
    if (!ReadInt(*player, "place", r.place, error) || !ReadInt(*player, "respawns", r.respawns, error) ||
        !ReadInt(*player, "heartsLost", r.heartsLost, error) || !ReadInt(*player, "coins", r.coins, error))
        return std::nullopt;
    r.finished = player->value("finished", false);
    if (r.finished) r.time = Seconds(*player);
    if (const json* before = Member(race, "before"); before && before->is_object())
        if (!ReadInt(*before, "lvlCount", r.lvlCount, error)) return std::nullopt;
    r.moneyBefore = SavedMoney(race, "before");
    r.moneyAfter = SavedMoney(race, "after");
    // Adds up the prices of all items; one without a price adds 0, and a race without the list
    // keeps `spent` at 0.
    if (const json* bought = Member(race, "garagePurchases"); bought && bought->is_array())
        for (const json& item : *bought)
            if (item.is_object()) r.spent += item.value("price", 0);
    return r;
}
