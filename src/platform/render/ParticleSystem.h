#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Billboard.h"

#include <cstdint>
#include <vector>

enum class ParticleSystemSimulationSpace {
    Local,  // particles move with the emitter (speed lines on a camera)
    World,  // particles stay where they were emitted (trails, smoke)
};

enum class ParticleSystemShapeType {
    Cone,    // along the emitter's forward axis, spreading out by angle from a disc of radius
    Sphere,  // in every direction from inside a ball of radius
};

// Camera-facing puffs emitted over time and in bursts, simulated on game time after LateUpdate
// whether or not anything draws them, so runs with and without a window play out alike.
// Each system draws its randomness from its own generator, seeded from Random when it wakes:
// the same seed gives the same particles, and particles never disturb the game's own draws.
class ParticleSystem final : public Behaviour<ParticleSystem> {
public:
    struct MainModule {
        float duration = 5.0f;
        // Emission restarts each duration; otherwise the system stops emitting after one.
        bool loop = true;
        // Play whenever the system becomes active and enabled.
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        // Share of Earth's gravity pulling particles down.
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second while playing; game code may change it every frame.
        float rateOverTime = 10.0f;
    };
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25.0f;  // degrees
        float radius = 1.0f;
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Starts emitting from the beginning of the duration; particles alive stay.
    void Play();
    // Stops emitting at once; particles alive live out their lifetime.
    void Stop();
    // Removes every particle alive.
    void Clear();
    // A burst of count particles now, playing or not.
    void Emit(int count);
    // Advances the particles and the emission by deltaSeconds of game time.
    void Simulate(float deltaSeconds);

    // From Play until Stop; a system that does not loop plays until its last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current duration.
    float time() const { return time_; }

    // The particles alive, in world space.
    void AppendBillboards(std::vector<Billboard>& out) const;

private:
    float NextValue();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float owedParticles_ = 0.0f;
    std::uint64_t randomState_ = 0x9e3779b97f4a7c15ull;
};
