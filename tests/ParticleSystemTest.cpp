/*
 * Drives particle emitters through frames of 1/60 s and checks how many particles exist, where
 * they are, how they move and, in the last test, how they look in a rendered image. Emitter makes
 * a playing or waiting system whose particles outlast most tests; a test then changes its
 * settings, runs frames or emits directly, and reads the result. Tests that loop over cases reset
 * the engine first, so an emitter from the previous case adds nothing.
 */
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineTest.h"
#include "support/SceneRenderTest.h"

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Long-lived particles, so the count is everything emitted so far.
ParticleSystem* Emitter(float rate, bool playOnAwake = true) {
    // Settings first, then OnEnable, as in a scene builder.
    const Engine::LifecycleBatch batch;
    auto* particles = SceneObject::Create("Emitter")->AddComponent<ParticleSystem>();
    particles->main.playOnAwake = playOnAwake;
    particles->main.startLifetime = 100.0f;
    particles->emission.rateOverTime = rate;
    return particles;
}

// Reads positions through the billboards, so a local-space particle is given where it is drawn,
// with the emitter's own position included.
std::vector<glm::vec3> Positions(const ParticleSystem& particles) {
    std::vector<Billboard> billboards;
    particles.AppendBillboards(billboards);
    std::vector<glm::vec3> out;
    for (const Billboard& b : billboards) out.push_back(b.position);
    return out;
}

}  // namespace

using ParticleEmission = EngineTest;

TEST_F(ParticleEmission, RateOverTimeEmitsAboutRateTimesSeconds) {
    // 120 frames make 2 s: a rate of 7.5 gives 15 particles and 240 gives 480. The tolerance of 1
    // covers a fraction of a particle still due at the end.
    for (const float rate : {0.0f, 7.5f, 50.0f, 240.0f}) {
        Engine::Get().Reset();
        const ParticleSystem* particles = Emitter(rate);
        RunFrames(120, kFrame);
        EXPECT_NEAR(particles->particleCount(), rate * 2.0f, 1.0f) << rate << " per second";
    }
}

TEST_F(ParticleEmission, RateChangedEveryFrameIsFollowed) {
    ParticleSystem* particles = Emitter(0.0f);
    // Speed lines: the rate follows the car's speed, here rising 1 per second each frame.
    float expected = 0.0f;
    // The rates 0 to 119 add up to 7140, and at 1/60 s each that makes 119 particles.
    for (int frame = 0; frame < 120; ++frame) {
        particles->emission.rateOverTime = static_cast<float>(frame);
        expected += static_cast<float>(frame) * kFrame;
        RunFrames(1, kFrame);
    }
    EXPECT_NEAR(particles->particleCount(), expected, 1.0f);
    const int before = particles->particleCount();
    // With no particle old enough to die, even one late emission would change the count, so the
    // comparison is exact.
    particles->emission.rateOverTime = 0.0f;
    RunFrames(60, kFrame);
    EXPECT_EQ(particles->particleCount(), before);
}

TEST_F(ParticleEmission, StopEndsEmissionAtOnceAndParticlesLiveOut) {
    ParticleSystem* particles = Emitter(30.0f);
    // Shortened before the first frame, so every particle in this test lives one second.
    particles->main.startLifetime = 1.0f;
    RunFrames(30, kFrame);
    ASSERT_TRUE(particles->isPlaying());
    const int alive = particles->particleCount();
    EXPECT_NEAR(alive, 15, 1);

    particles->Stop();
    EXPECT_FALSE(particles->isPlaying());
    // The oldest particle is now about 36 frames old, or 0.6 s, so the count must not move in
    // either direction.
    RunFrames(6, kFrame);
    EXPECT_EQ(particles->particleCount(), alive) << "none emitted, none old enough to die";
    // 66 frames after Stop even the youngest particle has passed its one second.
    RunFrames(60, kFrame);
    EXPECT_EQ(particles->particleCount(), 0);

    particles->Play();
    EXPECT_TRUE(particles->isPlaying());
    RunFrames(30, kFrame);
    EXPECT_NEAR(particles->particleCount(), 15, 1);
}

TEST_F(ParticleEmission, EmitBurstsWithoutPlayingUpToTheCap) {
    // The rate of 100 is there to show that it has no effect until Play is called.
    ParticleSystem* particles = Emitter(100.0f, false);
    particles->main.maxParticles = 40;
    RunFrames(30, kFrame);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(particles->particleCount(), 0);

    particles->Emit(25);
    EXPECT_EQ(particles->particleCount(), 25);
    // 25 are alive and the cap is 40, so 15 of these 100 fit and the rest are dropped.
    particles->Emit(100);
    EXPECT_EQ(particles->particleCount(), 40);
    particles->Play();
    // Half a second at 100 per second would add 50, but no place comes free because the particles
    // live 100 s.
    RunFrames(30, kFrame);
    EXPECT_EQ(particles->particleCount(), 40);
}

TEST_F(ParticleEmission, OneShotStopsEmittingAfterItsDurationAndPlaysUntilTheLastParticleDies) {
    ParticleSystem* particles = Emitter(20.0f);
    particles->main.loop = false;
    particles->main.duration = 0.5f;
    particles->main.startLifetime = 0.5f;
    // 36 frames are 0.6 s: emission ended at 0.5 s, while particles born shortly before that live
    // until nearly 1.0 s. That is the gap in which the system plays without emitting.
    RunFrames(36, kFrame);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 0);
    // Now at 1.1 s, past the last possible death at about 1.0 s.
    RunFrames(30, kFrame);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleEmission, PlayOnAwakeReplaysWhenTheObjectIsActivatedAgain) {
    ParticleSystem* particles = Emitter(10.0f);
    EXPECT_TRUE(particles->isPlaying());
    // Stopped first, so that playing afterwards can come only from the reactivation.
    particles->Stop();
    particles->sceneObject().SetActive(false);
    particles->sceneObject().SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(ParticleEmission, TheSameSeedGivesTheSameParticles) {
    // Each run starts from a reset engine and a freshly seeded generator, which leaves the seed as
    // the one difference between runs.
    auto run = [](uint64_t seed) {
        Engine::Get().Reset();
        Random::InitState(seed);
        ParticleSystem* particles = Emitter(30.0f);
        particles->shape.shapeType = ParticleSystemShapeType::Sphere;
        RunFrames(30, kFrame);
        return Positions(*particles);
    };
    const auto first = run(5);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(5), first);
    EXPECT_NE(run(6), first);
}

TEST_F(ParticleEmission, ShapesEmitWhereTheyPoint) {
    struct Case {
        ParticleSystemShapeType shape;
        float angle;
        float leastForward;  // lowest forward share of a particle's velocity
    };
    // A particle 30 degrees off the axis has a forward share of cos 30 = 0.866, hence the bound of
    // 0.86. The sphere's -1 admits every direction, so its real check is the separate one below.
    for (const Case& c : {Case{ParticleSystemShapeType::Cone, 0.0f, 0.999f},
                          Case{ParticleSystemShapeType::Cone, 30.0f, 0.86f},
                          Case{ParticleSystemShapeType::Sphere, 0.0f, -1.0f}}) {
        Engine::Get().Reset();
        ParticleSystem* particles = Emitter(0.0f);
        particles->shape.shapeType = c.shape;
        particles->shape.angle = c.angle;
        particles->shape.radius = 0.5f;
        particles->Emit(200);
        float lowest = 1.0f;
        // No frame has run since Emit, so these are the positions at birth and must lie within the
        // shape's radius. The emitter is not rotated, which makes z its forward axis.
        for (const auto& p : particles->particles()) {
            lowest = std::min(lowest, p.velocity.normalized().z);
            EXPECT_LE(p.position.magnitude(), 0.5f + 1e-4f);
        }
        EXPECT_GE(lowest, c.leastForward);
        if (c.shape == ParticleSystemShapeType::Sphere) {
            EXPECT_LT(lowest, -0.5f) << "a sphere sprays backwards too";
        }
    }
}

TEST_F(ParticleEmission, LocalParticlesFollowTheEmitterWorldParticlesStayBehind) {
    ParticleSystem* local = Emitter(0.0f);
    ParticleSystem* world = Emitter(0.0f);
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    for (ParticleSystem* p : {local, world}) {
        // Without speed or radius the particle is born exactly at the emitter, so any later offset
        // comes from the emitter's move.
        p->main.startSpeed = 0.0f;
        p->shape.radius = 0.0f;
        p->Emit(1);
        p->transform().SetPosition({10.0f, 0.0f, 0.0f});
    }
    RunFrames(1, kFrame);
    EXPECT_NEAR(Positions(*local).at(0).x, 10.0f, 1e-4f);
    EXPECT_NEAR(Positions(*world).at(0).x, 0.0f, 1e-4f);
}

TEST_F(ParticleEmission, GravityPullsParticlesDownWhateverTheEmitterFaces) {
    ParticleSystem* particles = Emitter(0.0f);
    particles->main.startSpeed = 0.0f;
    particles->main.gravityModifier = 1.0f;
    particles->shape.radius = 0.0f;
    // A quarter turn about z lays the emitter's own down axis along x. Gravity applied in emitter
    // space would show up as sideways movement.
    particles->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    particles->Emit(1);
    RunFrames(60, kFrame);
    // About g t^2 / 2 for one second, stepped each frame.
    EXPECT_NEAR(Positions(*particles).at(0).y, -4.9f, 0.2f);
    EXPECT_NEAR(Positions(*particles).at(0).x, 0.0f, 1e-3f);
}

TEST_F(ParticleEmission, PausedTimeFreezesParticles) {
    ParticleSystem* particles = Emitter(60.0f);
    RunFrames(30, kFrame);
    const int alive = particles->particleCount();
    // At 60 per second these 30 frames would otherwise add 30 particles.
    Time::timeScale = 0.0f;
    RunFrames(30, kFrame);
    // The time scale is shared by the whole program, so it is put back before the next test can
    // see it.
    Time::timeScale = 1.0f;
    EXPECT_EQ(particles->particleCount(), alive);
}

class ParticleDrawing : public SceneRenderTest {};

TEST_F(ParticleDrawing, ParticlesAreDrawnAsSoftCameraFacingPuffs) {
    const Camera* camera = FilmingCamera({0.0f, 0.0f, -4.0f});
    ParticleSystem* puffs = Emitter(0.0f);
    puffs->main.startSpeed = 0.0f;
    puffs->main.startSize = 2.0f;
    puffs->main.startColor = Color::green;
    puffs->shape.radius = 0.0f;
    puffs->Emit(1);

    const Image image = Shoot(*camera);
    const glm::u8vec4 centre = image.At(kSize / 2, kSize / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_GT(centre.a, 200);
    EXPECT_EQ(image.At(0, 0).a, 0) << "the puff is round, not a square";
    // An empty image now shows that the covered pixels came from the puff and not from the
    // background.
    puffs->SetEnabled(false);
    EXPECT_EQ(CountCovered(Shoot(*camera)), 0);
}
