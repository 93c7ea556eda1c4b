#include "platform/core/PortableMath.h"

#include <btBulletDynamicsCommon.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

uint32_t BitsOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

}  // namespace

// Every float function Bullet's libraries call is found, for the whole program, in the game
// before the C library: the C library's own is only the next one along.
TEST(PortableFloatNames, BulletsFloatCallsBindToTheGamesFunctions) {
    const struct {
        const char* name;
        void* ours;
    } names[] = {
        {"sinf", reinterpret_cast<void*>(&sinf)},   {"cosf", reinterpret_cast<void*>(&cosf)},
        {"sincosf", reinterpret_cast<void*>(&sincosf)}, {"asinf", reinterpret_cast<void*>(&asinf)},
        {"acosf", reinterpret_cast<void*>(&acosf)}, {"atan2f", reinterpret_cast<void*>(&atan2f)},
        {"powf", reinterpret_cast<void*>(&powf)},
    };
    for (const auto& n : names) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, n.name), n.ours) << n.name;
        const void* next = dlsym(RTLD_NEXT, n.name);
        EXPECT_NE(next, nullptr) << n.name;
        EXPECT_NE(next, n.ours) << n.name;
    }
}

// Bullet's library damps a body's velocity by powf(1 - damping, step) itself. At a damping where
// the C library's powf and the game's round apart, the damped velocity must be the game's.
TEST(PortableFloatNames, BulletsDampingRoundsAsTheGamesPow) {
    using Pow = float (*)(float, float);
    const auto cLibraryPow = reinterpret_cast<Pow>(dlsym(RTLD_NEXT, "powf"));
    ASSERT_NE(cLibraryPow, nullptr);
    constexpr float kStep = 1.0f / 60.0f;
    float damping = 0.0f;
    for (float d = 0.01f; d < 0.99f && damping == 0.0f; d += 0x1p-16f)
        if (BitsOf(Portable::Pow(1.0f - d, kStep)) != BitsOf(cLibraryPow(1.0f - d, kStep))) damping = d;
    ASSERT_NE(damping, 0.0f) << "no damping found where the two round apart";

    btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr));
    body.setDamping(damping, 0.0f);
    body.setLinearVelocity(btVector3(1.0f, 0.0f, 0.0f));
    body.applyDamping(kStep);
    EXPECT_EQ(BitsOf(body.getLinearVelocity().x()), BitsOf(Portable::Pow(1.0f - damping, kStep)));
    EXPECT_NE(BitsOf(body.getLinearVelocity().x()), BitsOf(cLibraryPow(1.0f - damping, kStep)));
}
