/*
 * Turns the catalogue's JSON text into a checked CarCatalog, or into an error naming the first
 * fault. Control runs from the root object to the two model lists, then to each model, its three
 * tuning ranges and its body. The readers report a fault by throwing MemberError, and the entry
 * point turns that into a result without a catalogue, so a half-read one is not returned. One set
 * of names passes through both lists to keep the names unique.
 */
#include "economy/CarCatalogJson.h"

#include "platform/storage/FloatJson.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/MemberReader.h"

#include <array>
#include <set>
#include <utility>

namespace {

// In kilograms, and accepted itself: 100 passes, 99.9 does not.
constexpr float kLightestCar = 100.0f;

// Zero is a valid price; a negative one would pay the player for buying.
int32_t Price(const FloatMemberReader& model, const char* key) {
    const int32_t price = model.Int(key);
    if (price < 0) throw MemberError{model.Name(key), "expected a price of 0 or more"};
    return price;
}

// A current value between its floor and its ceiling, with a ceiling above the floor:
// the garage divides by the range and steps up to the ceiling.
void ReadRange(const FloatMemberReader& model, const char* minKey, const char* key, const char* maxKey, float& min,
               float& current, float& max) {
    // All three are read before any is compared, so a member that cannot be read is reported ahead
    // of a bad range.
    min = model.Float(minKey);
    current = model.Float(key);
    max = model.Float(maxKey);
    // A car with no grip, no torque or no top speed never reaches the finish.
    if (min <= 0.0f) throw MemberError{model.Name(minKey), "expected a number above 0"};
    // Equal ends fail too: 140 and 140 would leave a range of 0 to divide by. With 140 and 250,
    // the current value may be either end or anything between.
    if (max <= min) throw MemberError{model.Name(maxKey), std::string("expected a number above ") + minKey};
    if (current < min || current > max)
        throw MemberError{model.Name(key), std::string("expected a number from ") + minKey + " to " + maxKey};
}

// The names as the file spells them, in the order the error message lists them. A new shape needs
// a row here and a higher count; a count above the number of rows would leave null names, which
// the lookup cannot compare.
constexpr std::array<std::pair<const char*, CarBody::Shape>, 8> kShapes{{
    {"box", CarBody::Shape::Box},
    {"wedge", CarBody::Shape::Wedge},
    {"notchback", CarBody::Shape::Notchback},
    {"fastback", CarBody::Shape::Fastback},
    {"liftback", CarBody::Shape::Liftback},
    {"pickup", CarBody::Shape::Pickup},
    {"offroad", CarBody::Shape::OffRoad},
    {"suv", CarBody::Shape::Suv},
}};

// The match is exact, including case. The list of names grows as the rows are passed and is
// complete by the time no row has matched, ready for the message.
CarBody::Shape ReadShape(const FloatMemberReader& body) {
    const std::string name = body.String("shape");
    std::string names;
    for (const auto& [known, shape] : kShapes) {
        if (name == known) return shape;
        names += names.empty() ? known : std::string(", ") + known;
    }
    throw MemberError{body.Name("shape"), "expected one of " + names + ", not \"" + name + "\""};
}

// A measure above 0 and below `limit` (named for the message).
float ReadMeasure(const FloatMemberReader& body, const char* key, float fallback, float limit, const char* limitName) {
    // The fallback is tested like a value from the file. With a height of 0.6 the limit for
    // wheelRadius is 0.3, so a body that leaves the radius out fails as well, the default being
    // 0.33.
    const float value = body.Float(key, fallback);
    if (value <= 0.0f || value >= limit)
        throw MemberError{body.Name(key), std::string("expected a number above 0 and below ") + limitName};
    return value;
}

// Absent, a model gets the default body. Present, it needs a shape and a size; the running
// gear falls back to the defaults, the wheel base to a share of the length.
CarBody ReadBody(const FloatMemberReader& model) {
    // Starts out as the default body, whose members then serve as the fallbacks below.
    CarBody body;
    const std::optional<FloatMemberReader> fields = model.ObjectIfAny("body");
    if (!fields) return body;
    body.shape = ReadShape(*fields);
    const std::vector<float> size = fields->Floats("size");
    if (size.size() != 3 || size[0] <= 0.0f || size[1] <= 0.0f || size[2] <= 0.0f)
        throw MemberError{fields->Name("size"), "expected three numbers above 0: width, height, length"};
    // Must be set before the wheel and axle measures, whose limits come from it. A length of 4
    // gives a wheel base of 2.4 when none is written, and one of 4 or more is refused.
    body.size = {size[0], size[1], size[2]};
    body.mass = ReadMeasure(*fields, "mass", body.mass, 1e5f, "100000 kg");
    // Far lighter than any car, the physics step throws it about faster than anything can follow.
    if (body.mass < kLightestCar)
        throw MemberError{fields->Name("mass"), "expected a mass of " + std::to_string(int(kLightestCar)) +
                                                        " kg or more"};
    body.wheelRadius = ReadMeasure(*fields, "wheelRadius", body.wheelRadius, 0.5f * body.size.y, "half the height");
    body.rideHeight = ReadMeasure(*fields, "rideHeight", body.rideHeight, 0.5f * body.size.y, "half the height");
    body.wheelBase = ReadMeasure(*fields, "wheelBase", 0.6f * body.size.z, body.size.z, "the length");
    return body;
}

// Fields are checked in the order they are read, so that order decides which of several faults is
// reported. The current colour need not be one of the offered colours.
CarModel ReadModel(const FloatMemberReader& model) {
    CarModel car;
    car.m_carName = model.String("m_carName");
    if (car.m_carName.empty()) throw MemberError{model.Name("m_carName"), "expected a non-empty name"};
    car.displayName = model.String("displayName", car.m_carName);
    if (car.displayName.empty()) throw MemberError{model.Name("displayName"), "expected a non-empty name"};
    car.m_carColors = model.Colours("m_carColors");
    if (car.m_carColors.empty()) throw MemberError{model.Name("m_carColors"), "expected at least one colour"};
    car.m_currentCarColor = model.Colour("m_currentCarColor");
    car.price = Price(model, "price");
    car.colorPrice = Price(model, "colorPrice");
    car.statsUpgradePrice = Price(model, "statsUpgradePrice");
    ReadRange(model, "m_minWheelStiffness", "m_wheelStiffness", "m_maxWheelStiffness", car.m_minWheelStiffness,
              car.m_wheelStiffness, car.m_maxWheelStiffness);
    ReadRange(model, "m_minEngineTorque", "m_engineTorque", "m_maxEngineTorque", car.m_minEngineTorque,
              car.m_engineTorque, car.m_maxEngineTorque);
    ReadRange(model, "m_minTopSpeed", "m_topSpeed", "m_maxTopSpeed", car.m_minTopSpeed, car.m_topSpeed,
              car.m_maxTopSpeed);
    car.body = ReadBody(model);
    return car;
}

// The caller owns the set of names and passes the same one for both lists, so a reward car cannot
// take an ordinary car's name.
std::vector<CarModel> ReadModels(const FloatMemberReader& root, const char* key, std::set<std::string>& names) {
    std::vector<CarModel> models;
    for (const FloatMemberReader& model : root.Objects(key)) {
        models.push_back(ReadModel(model));
        // The insertion reports false when the name was already there, so the later of two
        // namesakes is the one at fault.
        if (!names.insert(models.back().m_carName).second)
            throw MemberError{model.Name("m_carName"),
                                 "expected a name no other car has, \"" + models.back().m_carName + "\" is taken"};
    }
    return models;
}

CarCatalog ReadCatalog(const FloatJson& root) {
    const FloatMemberReader fields(root, "");
    std::set<std::string> names;
    CarCatalog catalog;
    catalog.cars = ReadModels(fields, "cars", names);
    // Just the ordinary list has to hold a car; an empty list of reward cars is accepted.
    if (catalog.cars.empty()) throw MemberError{"cars", "expected at least one car, the one a new player owns"};
    catalog.uniqueCars = ReadModels(fields, "uniqueCars", names);
    return catalog;
}

}  // namespace

CarCatalogResult CarCatalogJson::Parse(const std::string& text, const std::string& source) {
    // A number beyond a float's range is invalid JSON here.
    const JsonText::ParsedAs<FloatJson> parsed = JsonText::ParseAs<FloatJson>(text);
    if (!parsed.root) return {std::nullopt, source + ": " + parsed.error};
    const FloatJson& root = *parsed.root;
    if (!root.is_object()) return {std::nullopt, source + ": expected a JSON object at the top"};
    // Only MemberError becomes an error text here; other exceptions, such as running out of
    // memory, pass on to the caller.
    try {
        return {ReadCatalog(root), ""};
    } catch (const MemberError& e) {
        return {std::nullopt, source + ": " + e.member + ": " + e.problem};
    }
}
