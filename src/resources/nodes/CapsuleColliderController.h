#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// The upright capsule a node's visual takes up (a tree's trunk), kept with the visual like
// BoxColliderController. Nothing in the game reads it yet.
class CapsuleColliderController : public engine::Component {
public:
    engine::Vector3 center{0.0f, 2.5f, 0.0f};
    float radius = 1.0f;
};

}  // namespace crownfield
