#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "ui/onboarding/OnboardingActionDoneEvent.h"

namespace crownfield {

// One task of the tutorial: it watches its condition from Execute() on and raises onActionDone once
// the condition is met. `target` is where the pointer and the compass point (its position plus
// `targetOffset`) and the object the task's watched component was taken from.
class OnboardingAction : public engine::Component {
public:
    OnboardingActionDoneEvent onActionDone;

    engine::SceneObject* Target() const { return target_.Get(); }
    void SetTarget(engine::SceneObject* target) { target_ = target; }
    const engine::Vector3& TargetOffset() const { return targetOffset_; }
    void SetTargetOffset(const engine::Vector3& offset) { targetOffset_ = offset; }

    // The task's label: the kind's words and its watched object's name.
    virtual std::string Name() const { return "Action"; }
    // Starts watching the condition.
    virtual void Execute() {}
    // The manager's call every frame while this is the current task: a task that tests a state tests it
    // here, so the tasks waiting their turn cost nothing.
    virtual void Poll() {}

    void ActionDone() { onActionDone.Invoke(); }

private:
    engine::Handle<engine::SceneObject> target_;
    engine::Vector3 targetOffset_;
};

// A task whose condition is a state to test (a building ready, a tile open, a kingdom captured, a
// currency held): tested once at Execute, where a condition that already holds is done at once, then
// every frame (Poll) until it holds. Done once; a condition that stops holding afterwards changes
// nothing.
class CheckedOnboardingAction : public OnboardingAction {
public:
    bool check = false;

    void Execute() override;
    void Poll() override;

protected:
    virtual bool ConditionMet() const = 0;

private:
    void Test();
};

}  // namespace crownfield
