#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// The box a node's visual takes up, kept with the visual for whatever sizes things by it (a worker's
// standing place, a gizmo). Nothing in the game reads it yet.
class BoxColliderController : public engine::Component {
public:
    engine::Vector3 center = engine::Vector3::Zero();
    engine::Vector3 size = engine::Vector3::One();
};

}  // namespace crownfield
