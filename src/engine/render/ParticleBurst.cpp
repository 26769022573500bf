/*
 * Simulates short-lived particles and draws them as billboards. Play appends to the particle list,
 * Update passes the frame time to Advance, which moves and removes particles, and Gather draws
 * those left. Speed, direction and lifetime are fixed at Play, but gravity, sizes and colours are
 * read from the settings as they are used, so changing those affects particles already in flight.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace engine::render {

ParticleBurst::ParticleBurst() : ParticleBurst(Settings{}) {}

void ParticleBurst::Play() {
    Vector3 origin = GetTransform().GetPosition();
    for (int i = 0; i < settings_.count; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * random_.Range(settings_.minSpeed, settings_.maxSpeed);
        // The floor of a millisecond keeps Gather from dividing by a zero lifetime.
        particle.lifetime = std::max(random_.Range(settings_.minLifetime, settings_.maxLifetime), 1e-3f);
        particles_.push_back(particle);
    }
}

Vector3 ParticleBurst::RandomDirection() {
    // Evenly over the spherical cap of the spread around the direction.
    float spread = std::clamp(settings_.spreadDegrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    // Equal steps in the cosine cover equal areas of a sphere, whereas picking the angle evenly
    // would crowd the centre. With a spread of 60° and a random value of 0.5, the cosine is 1 -
    // 0.5 × 0.5 = 0.75, about 41° off the axis.
    float cosTheta = 1.0f - random_.Value() * (1.0f - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.Value() * 2.0f * std::numbers::pi_v<float>;
    Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Vector3 direction = settings_.direction.Normalized();
    // A normalised direction has squared length 1, so a value this small means there was none to
    // normalise.
    if (direction.SqrMagnitude() < 0.5f)
        direction = Vector3::Up();
    // Turn the cap's axis (+y) onto the direction.
    Vector3 axis = Vector3::Cross(Vector3::Up(), direction);
    float angle = std::acos(std::clamp(Vector3::Dot(Vector3::Up(), direction), -1.0f, 1.0f)) * 180.0f /
                  std::numbers::pi_v<float>;
    // Parallel vectors give no axis to turn around. Straight up needs no turn, and for straight
    // down negating the vector carries the cap over.
    if (axis.SqrMagnitude() < 1e-10f)
        return angle > 90.0f ? -local : local;
    return Quaternion::AngleAxis(angle, axis.Normalized()) * local;
}

void ParticleBurst::Update() {
    Advance(Time::DeltaTime());
}

void ParticleBurst::Advance(float deltaTime) {
    if (deltaTime <= 0.0f)
        return;
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        // Velocity changes before position, so gravity already acts in the first step; swapping
        // the lines would alter the paths.
        particle.velocity.y -= settings_.gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleBurst::Gather(RenderFrame& frame) const {
    for (const Particle& particle : particles_) {
        // Runs from 0 at birth to 1 at the end of life; halfway, sizes 0.3 and 0.1 give 0.2.
        float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        float size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
        Color color = Color::Lerp(settings_.startColor, settings_.endColor, t);
        if (color.a <= 0.0f || size <= 0.0f)
            continue;
        frame.AddBillboard(particle.position, {size, size}, {0.0f, 0.0f}, {1.0f, 1.0f}, color, kWhiteTexture,
                           false);
    }
}

}  // namespace engine::render
