#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderComponent.h"

namespace engine::render {

// A puff of coloured camera-facing squares thrown out from the object's position: each flies with its
// own velocity, falls with gravity and vanishes at the end of its lifetime, all on the engine clock (so a
// burst pauses with the game and keeps its pace whatever the game speed). Bursts of several Play() calls
// overlap.
class ParticleBurst : public RenderComponent {
public:
    struct Settings {
        int count = 16;
        Color startColor = Color::White();
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float minSpeed = 2.0f;
        float maxSpeed = 4.0f;
        Vector3 direction = Vector3::Up();
        float spreadDegrees = 50.0f;  // half-angle of the cone the particles leave in
        float gravity = 9.81f;
        float minLifetime = 0.6f;
        float maxLifetime = 1.0f;
        float startSize = 0.3f;
        float endSize = 0.1f;
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleBurst();
    explicit ParticleBurst(const Settings& settings, uint64_t seed = Random::kDefaultSeed)
        : settings_(settings), random_(seed) {}

    Settings& GetSettings() { return settings_; }
    const Settings& GetSettings() const { return settings_; }

    // Throws out `settings.count` new particles from the object's position.
    void Play();
    void Stop() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& GetParticles() const { return particles_; }

    // Moves the particles on by `deltaTime` seconds; the component does this every frame with the frame
    // time.
    void Advance(float deltaTime);

    void Gather(RenderFrame& frame) const override;

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    Vector3 RandomDirection();

    Settings settings_;
    Random random_;
    std::vector<Particle> particles_;
};

}  // namespace engine::render
