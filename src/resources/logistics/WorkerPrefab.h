#pragma once

#include <memory>
#include <string>

#include "content/LevelBuildContext.h"
#include "engine/animation/AnimatorController.h"
#include "engine/math/Color.h"
#include "military/StyleData.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class WorkerController;

// The worker every storage spawns: a low-poly figure in its kingdom's style (shirt and cap in the main
// colour, trousers in the secondary) with an axe in hand, whose parts turn at their joints for the
// worker's animation table, and a bundle on its back in the colour of what it carries, shown while it
// carries anything. A navigation agent walks it; it has no body in the physics world, so the hero and
// the zones never notice it.
struct WorkerPrefab {
    static constexpr float HEIGHT = 4.2f;
    static constexpr float RADIUS = 0.7f;

    std::shared_ptr<const StyleData> style;
    // The bundle's colour.
    engine::Color loadColor{0.55f, 0.38f, 0.22f, 1.0f};
    float maxAmount = 5.0f;
    int damage = 1;
    float walkSpeed = 3.5f;
    // Read once by the builder (Animation()) and shared by its workers; without one, Build reads it.
    std::shared_ptr<const engine::animation::AnimatorController> animation;

    // Reads content/animation/worker.json.
    static std::shared_ptr<const engine::animation::AnimatorController> Animation();

    // Builds the worker under `parent` at its local origin, switched off (a storage's template).
    WorkerController& Build(LevelBuildContext& context, engine::SceneObject& parent,
                            const std::string& name = "Worker") const;
};

}  // namespace crownfield
