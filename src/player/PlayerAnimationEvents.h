#pragma once

#include <string_view>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace crownfield {

// Takes the events of the hero's animations on its animated body. The hero harvests nothing itself, so
// Harvest() only acknowledges the clip's event.
class PlayerAnimationEvents : public engine::Component, public engine::animation::IAnimationEventReceiver {
public:
    static constexpr std::string_view HARVEST = "Harvest";

    void Harvest() {}

    bool OnAnimationEvent(std::string_view operation) override;
};

}  // namespace crownfield
