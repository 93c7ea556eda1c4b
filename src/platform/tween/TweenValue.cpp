/*
 * Reads a stored option value as a number or names its type; a bool does not count as a number.
 */
#include "platform/tween/TweenValue.h"

std::optional<float> TweenValue::AsNumber() const {
    if (const float* f = If<float>()) return *f;
    if (const int* i = If<int>()) return static_cast<float>(*i);
    return std::nullopt;
}

std::string_view TweenValue::TypeName() const {
    // Indexed by the variant's alternative, so the order must match TweenValue::Storage.
    static constexpr std::string_view kNames[] = {"float",         "int",           "bool",     "string",
                                                  "Vector3",       "Vector2",       "SceneObject", "Transform",
                                                  "callback",      "value callback"};
    return kNames[value_.index()];
}
