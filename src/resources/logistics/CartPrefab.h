#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "military/StyleData.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class TransportCartController;

// A two-axled wagon with a seated driver: the bed and the driver's shirt in its kingdom's main colour.
// The wagon plays content/animation/cart.json (its axles turn with its speed), the driver the worker's
// table, seated (its "RidingCart" state). A navigation agent drives it.
struct CartPrefab {
    static constexpr float RADIUS = 1.4f;
    static constexpr float HEIGHT = 3.5f;

    std::shared_ptr<const StyleData> style;
    float speed = 5.0f;

    // Reads content/animation/cart.json with the cart's motions.
    static std::shared_ptr<const engine::animation::AnimatorController> Animation();

    // Builds the cart under `parent` at its local origin; the parts that take the style's main colour go
    // into `styled` (the route's style controller paints them).
    TransportCartController& Build(LevelBuildContext& context, engine::SceneObject& parent,
                                   std::vector<engine::render::MeshRenderer*>& styled) const;
};

}  // namespace crownfield
