#pragma once

#include <string_view>

namespace engine::animation {

// Implemented by components that act on animation events (a hit landing, a pick striking the ore).
// The animator offers each event to every active and enabled receiver on its own object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;

    // Called when the clip passes an event; true when this receiver knows `operation` (an event no
    // receiver knows is reported once in the log).
    virtual bool OnAnimationEvent(std::string_view operation) = 0;
};

}  // namespace engine::animation
