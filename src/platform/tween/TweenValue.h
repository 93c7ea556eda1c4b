/*
 * Wraps one option value in a variant, so that a table can mix numbers, text, vectors, object
 * references and callbacks. The constructors pick the alternative and normalise on the way in:
 * doubles become floats, enums become ints, and raw object pointers become Ref handles. Readers
 * ask for an exact type with If() or for either kind of number with AsNumber().
 */
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/EaseType.h"
#include "platform/tween/LoopType.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class Transform;

using TweenCallback = std::function<void()>;
using TweenValueCallback = std::function<void(const Vector2&)>;

// One value of a tween option table. Converts implicitly from everything the game passes,
// so tables read like the named-option calls they replace.
class TweenValue {
public:
    using Storage = std::variant<float, int, bool, std::string, Vector3, Vector2, Ref<SceneObject>, Ref<Transform>,
                                 TweenCallback, TweenValueCallback>;

    TweenValue(float v) : value_(v) {}
    TweenValue(double v) : value_(static_cast<float>(v)) {}
    TweenValue(int v) : value_(v) {}
    TweenValue(bool v) : value_(v) {}
    // Without this overload a string literal would turn into a bool, as a pointer converts to bool
    // ahead of any class type.
    TweenValue(const char* v) : value_(std::string(v)) {}
    TweenValue(std::string v) : value_(std::move(v)) {}
    TweenValue(std::string_view v) : value_(std::string(v)) {}
    TweenValue(const glm::vec3& v) : value_(Vector3(v)) {}
    TweenValue(const glm::vec2& v) : value_(Vector2(v)) {}
    // Stored as a plain int, so the reader of "easetype" handles an enumerator and a number alike.
    TweenValue(EaseType v) : value_(static_cast<int>(v)) {}
    TweenValue(LoopType v) : value_(static_cast<int>(v)) {}
    TweenValue(SceneObject& v) : value_(Ref<SceneObject>(&v)) {}
    TweenValue(SceneObject* v) : value_(Ref<SceneObject>(v)) {}
    TweenValue(Ref<SceneObject> v) : value_(v) {}
    TweenValue(Transform& v) : value_(Ref<Transform>(&v)) {}
    TweenValue(Transform* v) : value_(Ref<Transform>(v)) {}
    TweenValue(Ref<Transform> v) : value_(v) {}

    template <class F>
        requires(std::is_invocable_v<F> && !std::is_same_v<std::decay_t<F>, TweenValue>)
    TweenValue(F call) : value_(TweenCallback(std::move(call))) {}

    // A callable that also works without arguments goes to the overload above, so the two never
    // compete.
    template <class F>
        requires(std::is_invocable_v<F, const Vector2&> && !std::is_invocable_v<F>)
    TweenValue(F call) : value_(TweenValueCallback(std::move(call))) {}

    // Null unless T is exactly the stored type: If<float>() on an int value gives null.
    template <class T>
    const T* If() const {
        return std::get_if<T>(&value_);
    }
    // A float, or an integer read as the same number.
    std::optional<float> AsNumber() const;
    // For error messages.
    std::string_view TypeName() const;

private:
    Storage value_;
};
