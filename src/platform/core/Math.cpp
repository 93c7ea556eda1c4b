/*
 * Implements the vector, rotation, colour and scalar operations whose bodies are too long for the
 * header. Sines, cosines and their inverses go through Portable, while glm supplies the products,
 * the look rotation and the matrix conversion. Turns are built from half angles about unit axes,
 * and eulerAngles reads the same y, x, z product back into degrees. Near-zero vectors get a fixed
 * fallback instead of a division by zero.
 */
#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"

#include <glm/gtx/quaternion.hpp>

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where the arc cosine has no value.
    const float d = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Portable::Acos(d) * Math::Rad2Deg;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 delta = glm::vec3(target) - glm::vec3(current);
    const float dist = delta.magnitude();
    // A negative maxDelta fails the first test and moves away from target; the second test still
    // prevents a division by zero when the points coincide.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return glm::vec3(current) + glm::vec3(delta) / dist * maxDelta;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sqr = normal.sqrMagnitude();
    if (sqr < 1e-12f) return v;
    // Dividing by the squared length allows a normal of other than unit length: v (1, 2, 0) with
    // normal (0, 2, 0) gives 4 / 4 = 1, so (0, 2, 0) is removed and (1, 0, 0) remains.
    return glm::vec3(v) - glm::vec3(normal) * (Dot(v, normal) / sqr);
}

namespace {
// A turn about a unit axis, with the portable sine and cosine.
Quaternion TurnAbout(float degrees, const glm::vec3& unitAxis) {
    // A quaternion stores half the turn: 90 degrees about y puts cos 45 in w and sin 45 in y,
    // about 0.707 each.
    const float half = degrees * Math::Deg2Rad * 0.5f;
    const float s = Portable::Sin(half);
    return glm::quat(Portable::Cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}
}  // namespace

Quaternion Quaternion::TurnX(float degrees) { return TurnAbout(degrees, glm::vec3(1, 0, 0)); }
Quaternion Quaternion::TurnY(float degrees) { return TurnAbout(degrees, glm::vec3(0, 1, 0)); }
Quaternion Quaternion::TurnZ(float degrees) { return TurnAbout(degrees, glm::vec3(0, 0, 1)); }

Quaternion Quaternion::Euler(float x, float y, float z) { return TurnY(y) * TurnX(x) * TurnZ(z); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity;
    return TurnAbout(degrees, glm::vec3(n));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 u = up.normalized();
    // A zero up also ends here, since its cross product is zero.
    if (Vector3::Cross(u, f).sqrMagnitude() < 1e-10f) {
        // Looking straight along up: pick any perpendicular up so the result stays defined.
        u = std::fabs(f.y) < 0.99f ? Vector3::up : Vector3::forward;
    }
    return glm::quatLookAtLH(glm::vec3(f), glm::vec3(u));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Math::Clamp01(t);
    glm::quat to = b;
    float cosine = glm::dot(glm::quat(a), to);
    if (cosine < 0.0f) {  // the short way round
        // q and -q are the same rotation, so the negation changes only the path.
        to = -to;
        cosine = -cosine;
    }
    // Nearly equal ends bring sine close to zero, so blend linearly and renormalize instead of
    // dividing by it.
    if (cosine > 1.0f - 1e-6f) return glm::normalize(glm::quat(a) * (1.0f - t) + to * t);
    const float angle = Portable::Acos(cosine);
    const float sine = Portable::Sin(angle);
    return (glm::quat(a) * Portable::Sin((1.0f - t) * angle) + to * Portable::Sin(t * angle)) / sine;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::quat(a), glm::quat(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
    // about 0.16 degrees report exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : Portable::Acos(d) * 2.0f * Math::Rad2Deg;
}

namespace {
float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Snaps values just below 360 to 0, so a rounding error such as -0.00001 does not read as a
    // full turn.
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz, read off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::quat(*this));
    // m[col][row]; forward = m[2], up = m[1], right = m[0]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = Portable::Asin(sinX);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Beyond about 89.2 degrees of pitch either way, m[2][0] and m[2][2] are too close to zero to
    // fix the yaw.
    if (std::fabs(sinX) < 0.9999f) {
        yaw = Portable::Atan2(m[2][0], m[2][2]);
        roll = Portable::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into yaw.
        yaw = Portable::Atan2(-m[0][2], m[0][0]);
    }
    return Vector3(Wrap360(pitch * Math::Rad2Deg), Wrap360(yaw * Math::Rad2Deg), Wrap360(roll * Math::Rad2Deg));
}

Color Color::HSVToRGB(float h, float s, float v, float a) {
    h = Math::Clamp01(h);
    s = Math::Clamp01(s);
    v = Math::Clamp01(v);
    if (s == 0.0f) return {v, v, v, a};
    const float scaled = h * 6.0f;
    // The modulo folds h = 1 (scaled 6) back into sector 0, giving the same colour as h = 0.
    const int sector = static_cast<int>(std::floor(scaled)) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Math::DeltaAngle(float current, float target) {
    // From 10 to 350 the difference 340 exceeds 180 and becomes -20; from 350 to 10, -340 wraps to
    // 20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
