#pragma once

#include <string_view>

namespace engine::animation {

// Implemented by components that act on animation events (a hit landing, a pick striking the ore).
// The animator offers each event to every active and enabled receiver on its own object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;

    // Called when the clip passes an event, with the event's whole number (0 when it has none); true
    // when this receiver knows `operation` (an event no receiver knows is reported once in the log).
    virtual bool OnAnimationEvent(std::string_view operation, int intParameter) = 0;
};

}  // namespace engine::animation
