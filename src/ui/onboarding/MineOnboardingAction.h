#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "resources/nodes/ResourceController.h"
#include "ui/onboarding/OnboardingAction.h"

namespace crownfield {

// The tutorial's task of hits on a resource: done once its hit events have carried `count` hits in all (one
// event carrying three hits counts three). Its name is "Mine " and the watched object's name. The count left
// is not saved: after a restart the task counts from `count` again.
class MineOnboardingAction : public OnboardingAction {
public:
    int32_t count = 1;

    ResourceController* Controller() const { return controller_.Get(); }
    void SetController(ResourceController* controller) { controller_ = controller; }

    std::string Name() const override;
    void Execute() override;

protected:
    void OnDestroy() override { StopCounting(); }

private:
    void Count(int32_t done);
    void StopCounting();

    engine::Handle<ResourceController> controller_;
    engine::Handle<ResourceController> counted_;
    engine::ListenerId listener_ = 0;
};

}  // namespace crownfield
