#pragma once

#include <memory>
#include <string>

#include "content/LevelBuildContext.h"
#include "engine/animation/AnimatorController.h"
#include "military/StyleData.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class DamageableCharacter;
class HealthBarController;
class SoldierController;

// The soldier both sides field: a low-poly figure in its kingdom's style (coat and shield in the main
// colour, trousers in the secondary) with a sword, whose parts turn at their joints for the soldier's
// animation table; its ragdoll, the hit burst and the two swing bursts, a health bar over its head, the
// body volume on the "Soldier" layer, the sensor that notices the hero and soldiers coming near, a
// navigation agent, its health and a saved-entity binding (saved under `savedId`; none: not saved).
struct SoldierPrefab {
    // The figure's height; the health bar floats a little above it.
    static constexpr float HEIGHT = 4.6f;
    static constexpr float BODY_RADIUS = 0.9f;

    std::shared_ptr<const StyleData> style;
    int health = 3;
    int damage = 1;
    float minAttackDistance = 3.0f;
    float sensorRadius = 4.5f;
    float speed = 4.5f;
    std::string savedId;
    // The soldier's animation table; builders read it once (Animation()) and share it with all their
    // soldiers. Without one, Build reads it.
    std::shared_ptr<const engine::animation::AnimatorController> animation;

    // Reads content/animation/soldier.json.
    static std::shared_ptr<const engine::animation::AnimatorController> Animation();

    // Builds the soldier under `parent` (nullptr: the current entry's parent) at its local origin.
    SoldierController& Build(LevelBuildContext& context, engine::SceneObject* parent,
                             const std::string& name = "Soldier") const;
};

// The health bar over a character's head: a world canvas with up to three segments.
HealthBarController& AddHealthBar(engine::SceneObject& character, DamageableCharacter& health, float lift);

}  // namespace crownfield
