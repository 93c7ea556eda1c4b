/*
 * Moves particles in small time steps and turns elapsed time into new ones. LateUpdate feeds each
 * frame's time to Simulate, which drops expired particles, moves the rest and emits last, so new
 * ones start the frame unmoved. Spawning goes through Emit, which applies the cap, to Spawn, which
 * picks a start and a direction from shape using the generator seeded in Awake. AppendBillboards
 * hands over the living ones in world space.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGravity = 9.81f;
// A cone wider than this would emit sideways or backwards.
constexpr float kWidestConeDegrees = 89.0f;

}  // namespace

void ParticleSystem::Awake() { randomState_ = Random::NextBits(); }

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    owedParticles_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const int room = std::max(main.maxParticles - particleCount(), 0);
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Simulate(float deltaSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaSeconds > 0.0f)) return;
    // Removing first frees room under the cap for this step's emission. With a lifetime of 1 and
    // steps of 0.25, a particle reaches age 0.75 and goes on the fourth step.
    std::erase_if(particles_, [deltaSeconds](const Particle& p) { return p.age + deltaSeconds >= p.lifetime; });
    const Vector3 worldPull(0.0f, -kGravity * main.gravityModifier, 0.0f);
    // Local velocities are in the emitter's axes, so the pull is turned into them to keep pointing
    // down in the world.
    const Vector3 pull = main.simulationSpace == ParticleSystemSimulationSpace::Local
                             ? transform().InverseTransformDirection(worldPull)
                             : worldPull;
    for (Particle& p : particles_) {
        p.age += deltaSeconds;
        p.velocity += pull * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
    }

    if (emitting_) {
        float emittingFor = deltaSeconds;
        time_ += deltaSeconds;
        if (time_ >= main.duration) {
            if (main.loop) {
                // Carries the overshoot into the next round; fmod by a zero duration would give
                // NaN.
                time_ = main.duration > 0.0f ? std::fmod(time_, main.duration) : 0.0f;
            } else {
                // Only the part of the step before the end emits: from 4.9 s of a 5 s duration, a
                // 0.3 s step overshoots by 0.2 and emits for 0.1.
                emittingFor -= time_ - main.duration;
                time_ = main.duration;
                emitting_ = false;
            }
        }
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // Fractions carry over between steps: at 10 per second and 0.0625 s steps, 0.625 is
            // owed, then 1.25, which spawns one and keeps 0.25.
            owedParticles_ += emission.rateOverTime * emittingFor;
            const float whole = std::floor(owedParticles_);
            owedParticles_ -= whole;
            // Past the cap the owed particles are dropped rather than saved up.
            Emit(static_cast<int>(std::min(whole, static_cast<float>(main.maxParticles))));
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendBillboards(std::vector<Billboard>& out) const {
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const glm::mat4 toWorld = local ? transform().localToWorldMatrix() : glm::mat4(1.0f);
    for (const Particle& p : particles_) {
        out.push_back({glm::vec3(toWorld * glm::vec4(glm::vec3(p.position), 1.0f)), p.size,
                       {p.color.r, p.color.g, p.color.b, p.color.a}});
    }
}

// splitmix64: small, fast and good enough for where puffs go.
float ParticleSystem::NextValue() {
    std::uint64_t z = (randomState_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result starts at 0 and stays
    // below 1.
    return static_cast<float>(z >> 40) * 0x1.0p-24f;
}

void ParticleSystem::Spawn() {
    Vector3 from;
    Vector3 direction;
    if (shape.shapeType == ParticleSystemShapeType::Cone) {
        // One point on the unit disc sets both where the particle starts and how far it leans
        // out, so the spray fans out from the cone's apex.
        const float reach = std::sqrt(NextValue());
        const float around = NextValue() * 2.0f * Math::PI;
        const glm::vec2 disc(reach * std::cos(around), reach * std::sin(around));
        // Sideways lean per unit forward at the disc's rim: 45 degrees gives 1, and the centre
        // goes straight ahead.
        const float spread = std::tan(std::clamp(shape.angle, 0.0f, kWidestConeDegrees) * Math::Deg2Rad);
        from = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0.0f);
        direction = Vector3(glm::normalize(glm::vec3(disc * spread, 1.0f)));
    } else {
        const float z = NextValue() * 2.0f - 1.0f;
        const float around = NextValue() * 2.0f * Math::PI;
        const float ring = std::sqrt(std::max(1.0f - z * z, 0.0f));
        direction = Vector3(ring * std::cos(around), ring * std::sin(around), z);
        // The cube root spreads starts evenly through the ball's volume instead of crowding its
        // centre.
        from = direction * (shape.radius * std::cbrt(NextValue()));
    }
    Particle p;
    p.lifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform().TransformPoint(from);
        p.velocity = transform().TransformDirection(direction) * main.startSpeed;
    } else {
        p.position = from;
        p.velocity = direction * main.startSpeed;
    }
    particles_.push_back(p);
}
