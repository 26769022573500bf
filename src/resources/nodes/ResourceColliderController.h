#pragma once

#include "engine/core/Component.h"

namespace crownfield {

// Marks a part of a node's visual that goes the moment the node is depleted: its obstacles (a trunk the
// hero walks around, a rock's footprint), so the spot is free while the rest of the visual fades out.
// The ResourceController destroys every marked part of the visual, the visual itself included when it
// carries the mark. The sizes are kept for whatever places things around the node.
class ResourceColliderController : public engine::Component {
public:
    float radius = 1.0f;
    float triggerDistance = 1.0f;
};

}  // namespace crownfield
