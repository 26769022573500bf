#pragma once

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereVolume.h"

namespace crownfield::bench {

// A field of trigger volumes at the density of the game's busiest tiles, one volume per 3 square units:
// a sixth of them zones that stand still and count the reports they get, the rest small volumes
// (collectibles, workers' sensors) drifting across the field and wrapping around at its edges. The field
// grows with the count, so the density stays the same at every size.
class TriggerField {
public:
    static constexpr float kSquareUnitsPerVolume = 3.0f;
    static constexpr float kStep = 1.0f / 50.0f;

    TriggerField(engine::World& world, int volumes)
        : side_(std::sqrt(static_cast<float>(volumes) * kSquareUnitsPerVolume)) {
        const int zones = volumes / 6;
        const int zonesPerRow = std::max(1, static_cast<int>(std::round(std::sqrt(zones * 2.0f))));
        const float spacing = side_ / static_cast<float>(zonesPerRow);
        for (int i = 0; i < zones; ++i) {
            engine::SceneObject& zone = world.CreateObject("zone");
            zone.GetTransform().SetPosition({(static_cast<float>(i % zonesPerRow) + 0.5f) * spacing, 0.0f,
                                             (static_cast<float>(i / zonesPerRow) + 0.5f) * spacing * 2.0f});
            auto& volume = zone.AddComponent<engine::physics::SphereVolume>();
            volume.SetRadius(1.2f);
            volume.onTriggerEnter.AddListener([this](engine::physics::TriggerVolume&) { ++reports_; });
            volume.onTriggerExit.AddListener([this](engine::physics::TriggerVolume&) { ++reports_; });
        }
        for (int i = zones; i < volumes; ++i) {
            engine::SceneObject& mover = world.CreateObject("mover");
            const float angle = static_cast<float>(i) * 2.39996f;  // golden angle: spread directions
            mover.GetTransform().SetPosition({std::fmod(static_cast<float>(i) * 7.31f, side_), 0.0f,
                                              std::fmod(static_cast<float>(i) * 3.17f, side_)});
            mover.AddComponent<engine::physics::SphereVolume>().SetRadius(0.4f);
            movers_.push_back(&mover);
            velocities_.push_back({std::cos(angle) * 3.0f, 0.0f, std::sin(angle) * 3.0f});
        }
    }

    // Moves every drifting volume by one step of its velocity.
    void Drift() {
        for (size_t i = 0; i < movers_.size(); ++i) {
            engine::Transform& transform = movers_[i]->GetTransform();
            engine::Vector3 position = transform.GetPosition() + velocities_[i] * kStep;
            position.x = std::fmod(position.x + side_, side_);
            position.z = std::fmod(position.z + side_, side_);
            transform.SetPosition(position);
        }
    }

    long long Reports() const { return reports_; }

private:
    float side_;
    std::vector<engine::SceneObject*> movers_;
    std::vector<engine::Vector3> velocities_;
    long long reports_ = 0;
};

}  // namespace crownfield::bench
