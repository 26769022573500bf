#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// The kingdom a piece of land belongs to, as the land sees it: whether it has been captured, and the
// moment it is. The kingdoms of the conquest implement it; the land never knows more of them.
class IKingdom {
public:
    virtual ~IKingdom() = default;

    virtual bool Captured() const = 0;
    // Raised once, when the kingdom is captured in play (not when a load restores a capture).
    virtual engine::Event<>& OnCapture() = 0;
};

}  // namespace crownfield
