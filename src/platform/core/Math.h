/*
 * Value types and scalar helpers for vectors, rotations, colours and angles. The vector and
 * quaternion structs derive from glm types and convert implicitly from them, so glm results can be
 * returned directly as engine types. Methods cast back to the glm base to select glm's own
 * functions and operators. Angles passed in and out are in degrees, with y as up and z as forward.
 * The constants are inline, so including files share one object for each.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

// Engine-facing maths types. They are glm types with the names and constants the game reads.
struct Vector2 : glm::vec2 {
    using glm::vec2::vec2;
    // glm's own default constructor can leave the components unset; this one zeroes them.
    Vector2() : glm::vec2(0.0f) {}
    Vector2(const glm::vec2& v) : glm::vec2(v) {}
    float magnitude() const { return glm::length(glm::vec2(*this)); }
    static const Vector2 zero;
    static const Vector2 one;
};
// Defined after the struct because a type is incomplete inside its own body and cannot be
// constructed there.
inline const Vector2 Vector2::zero{0.0f, 0.0f};
inline const Vector2 Vector2::one{1.0f, 1.0f};

struct Vector3 : glm::vec3 {
    using glm::vec3::vec3;
    Vector3() : glm::vec3(0.0f) {}
    Vector3(const glm::vec3& v) : glm::vec3(v) {}

    float magnitude() const { return glm::length(glm::vec3(*this)); }
    float sqrMagnitude() const { return glm::dot(glm::vec3(*this), glm::vec3(*this)); }
    Vector3 normalized() const {
        const float m = magnitude();
        // Lengths of 1e-5 or less give the zero vector instead of dividing by a tiny number.
        // AngleAxis and LookRotation rely on this when they test the result for zero.
        return m > 1e-5f ? Vector3(glm::vec3(*this) / m) : Vector3();
    }

    static float Distance(const Vector3& a, const Vector3& b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }
    static float Dot(const Vector3& a, const Vector3& b) { return glm::dot(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // The clamp rules out extrapolation: t = 1.5 gives b.
        return glm::mix(glm::vec3(a), glm::vec3(b), std::clamp(t, 0.0f, 1.0f));
    }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return glm::vec3(a) * glm::vec3(b); }
    // Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to);
    // Lands exactly on target once it is within maxDelta, so repeated calls do not overshoot.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 right;
    static const Vector3 left;
    static const Vector3 forward;
    static const Vector3 back;
};
inline const Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline const Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline const Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline const Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline const Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// Rotation. Euler angles are degrees applied z, then x, then y; a positive turn about y
// takes forward toward right.
struct Quaternion : glm::quat {
    using glm::quat::quat;
    // The w component comes first in this constructor, so this is the rotation that turns nothing.
    Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    Quaternion(const glm::quat& q) : glm::quat(q) {}

    // A turn of `z` degrees about z, then `x` about x, then `y` about y: TurnY(y) * TurnX(x) * TurnZ(z).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion TurnX(float degrees);
    static Quaternion TurnY(float degrees);
    static Quaternion TurnZ(float degrees);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // forward need not be unit length, and a zero forward gives identity. An up parallel to
    // forward is replaced by another axis.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Both inputs must be unit length, because their dot product is read as a cosine. t is clamped
    // to 0 ... 1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Between 0 and 180 degrees; q and -q count as the same rotation.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }

    // Degrees, each in 0 ... 360.
    Vector3 eulerAngles() const;

    Vector3 operator*(const glm::vec3& v) const { return glm::quat(*this) * v; }
    // In a product the right-hand rotation applies first, which is why Euler puts its z turn last.
    Quaternion operator*(const glm::quat& o) const { return glm::quat(*this) * o; }

    static const Quaternion identity;
};
inline const Quaternion Quaternion::identity{1.0f, 0.0f, 0.0f, 0.0f};

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    // h is a fraction of the full circle, not degrees. h, s and v are clamped to 0 ... 1, while a
    // passes through unchanged.
    static Color HSVToRGB(float h, float s, float v, float a = 1.0f);
    bool operator==(const Color&) const = default;

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
};
inline const Color Color::white{1, 1, 1, 1};
inline const Color Color::black{0, 0, 0, 1};
inline const Color Color::red{1, 0, 0, 1};
inline const Color Color::green{0, 1, 0, 1};
inline const Color Color::blue{0, 0, 1, 1};
inline const Color Color::clear{0, 0, 0, 0};

struct Math {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // lo must not exceed hi, or std::clamp has undefined behaviour.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Equal ends return 0 instead of dividing by zero. Descending ranges work too: InverseLerp(10,
    // 0, 4) is -6 / -10 = 0.6.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta);
    // The floor wraps negative values upwards: Repeat(-30, 360) is -30 + 360 = 330. length must be
    // positive; the clamp keeps rounding errors inside the range.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float DeltaAngle(float current, float target);
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // Equal in every way arithmetic can tell apart: a negative zero only to itself, a NaN never.
    template <class V>
    static bool Identical(const V& a, const V& b) {
        // The comparison has no tolerance. The sign bits need their own test because 0 == -0 is
        // true.
        for (int i = 0; i < V::length(); ++i)
            if (!(a[i] == b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
        return true;
    }
};
