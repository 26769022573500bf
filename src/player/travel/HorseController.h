#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationAgent.h"

namespace crownfield {

// The horse of fast travel, on a navigation agent: it turns its body towards where it gallops (easing
// 0.3 of the way each frame), feeds the horse's animation its speed ("Speed", the agent's speed / 5)
// and plays the rider's "Riding" whenever it is shown.
class HorseController : public engine::Component {
public:
    static constexpr const char* SPEED_PARAMETER = "Speed";
    static constexpr const char* RIDING_TRIGGER = "Riding";
    static constexpr float SPEED_PARAMETER_UNIT = 5.0f;
    static constexpr float TURN_FACTOR = 0.3f;

    float animatorSpeed = 1.0f;

    void SetCharacter(engine::SceneObject* body) { character_ = body; }
    void SetAnimator(engine::animation::Animator* animator) { animator_ = animator; }
    void SetStickmanAnimator(engine::animation::Animator* animator) { stickmanAnimator_ = animator; }
    engine::navigation::NavigationAgent* Agent() const { return agent_.Get(); }

    // Places the horse at `position` at once.
    void Move(const engine::Vector3& position);
    void SetDestination(const engine::Vector3& position);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Handle<engine::SceneObject> character_;
    engine::Handle<engine::animation::Animator> animator_;
    engine::Handle<engine::animation::Animator> stickmanAnimator_;
    engine::Handle<engine::navigation::NavigationAgent> agent_;
};

}  // namespace crownfield
