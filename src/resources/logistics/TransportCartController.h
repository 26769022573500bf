#pragma once

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationAgent.h"

namespace crownfield {

// A cart with its driver that drives on the walkable surface (its navigation agent, which never turns
// it by itself). Every frame the cart's body turns towards where it drives, its animation plays at
// `animatorSpeed` with its wheels turning by "Speed", and the driver's animation gets "Speed" and
// "WalkingSpeed", both the driving speed over SPEED_PARAMETER_UNIT.
class TransportCartController : public engine::Component {
public:
    static constexpr std::string_view SPEED_PARAMETER = "Speed";
    static constexpr std::string_view WALKING_SPEED_PARAMETER = "WalkingSpeed";
    static constexpr std::string_view RIDING_CART_TRIGGER = "RidingCart";
    // A driving speed of this many units per second is a "Speed" of 1.
    static constexpr float SPEED_PARAMETER_UNIT = 5.0f;
    static constexpr float TURN_FRACTION = 0.3f;
    // A new destination is asked for only when the current path ends farther than this from it.
    static constexpr float REPATH_DISTANCE = 1.0f;

    engine::navigation::NavigationAgent* Agent() const { return agent_.Get(); }
    // Places the cart at `position` at once, without a path.
    void Move(const engine::Vector3& position);
    // Asks the agent for a path to `position`, unless its path already ends within REPATH_DISTANCE of
    // it; false when the agent is missing or off the surface.
    bool SetDestination(const engine::Vector3& position);

    engine::SceneObject* Character() const { return character_.Get(); }
    void SetCharacter(engine::SceneObject* body) { character_ = body; }
    engine::animation::Animator* CartAnimator() const { return cartAnimator_.Get(); }
    void SetCartAnimator(engine::animation::Animator* animator) { cartAnimator_ = animator; }
    engine::animation::Animator* StickmanAnimator() const { return stickmanAnimator_.Get(); }
    void SetStickmanAnimator(engine::animation::Animator* animator) { stickmanAnimator_ = animator; }

    float animatorSpeed = 1.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Face(const engine::Vector3& velocity);

    engine::Handle<engine::SceneObject> character_;
    engine::Handle<engine::animation::Animator> cartAnimator_;
    engine::Handle<engine::animation::Animator> stickmanAnimator_;
    engine::Handle<engine::navigation::NavigationAgent> agent_;
};

}  // namespace crownfield
