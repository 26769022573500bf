#pragma once

#include <string_view>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace crownfield {

// Takes the events of a worker's animations on its model: "Harvest", placed in the harvesting clip,
// strikes the node of the WorkerController on this object or above it.
class WorkerAnimationEvents : public engine::Component, public engine::animation::IAnimationEventReceiver {
public:
    static constexpr std::string_view HARVEST = "Harvest";

    void Harvest();

    bool OnAnimationEvent(std::string_view operation, int intParameter) override;
};

}  // namespace crownfield
