#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "idle/Amount.h"
#include "military/DamageableCharacter.h"
#include "military/army/SoldierController.h"

namespace crownfield {

// A group of soldiers on a square-ish grid around the formation's own position: rows along +x, one
// after the other along -z, `distance` apart, the grid centred on the point. Each member gets its slot
// as its formation position and walks there whenever it is not fighting. A member that dies leaves the
// formation and pays the formation's rewards and XP.
//
// Changes of membership mark the layout dirty; the next frame lays it out once, however many changes
// came. Members destroyed without a death (a kingdom soldier saved as dead) are dropped before each
// layout, so no slot is kept for them.
class FormationController : public engine::Component {
public:
    const std::vector<engine::Handle<SoldierController>>& Soldiers() const { return soldiers_; }
    // Before creation: a soldier placed in the formation by the level.
    void AddPlacedSoldier(SoldierController& soldier) {
        soldiers_.emplace_back(&soldier);
        listeners_.push_back(0);
    }

    // A new member goes under `content` keeping its world position; repeats do nothing.
    void AddSoldier(SoldierController& soldier);
    // The member goes back to the top of its scene keeping its world position; non-members do nothing.
    void RemoveSoldier(SoldierController& soldier);
    // Computes the slots. Instant: the members are placed there at once (their formation positions stay
    // as they were until the next regular layout); otherwise each member's formation position is set.
    void UpdateFormation(bool instant);
    bool IsDirty() const { return isDirty_; }

    // The slot of member `index` of `count`, around `origin`.
    static engine::Vector3 Slot(const engine::Vector3& origin, float distance, int index, int count);

    engine::SceneObject* Content() const { return content_.Get(); }
    void SetContent(engine::SceneObject* content) { content_ = content; }

    float distance = 1.0f;
    std::vector<IdleFramework::Amount> rewards;
    float rewardXp = 10.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    // Listens to the member's deaths; 0 when it has no health to listen to.
    engine::ListenerId Listen(SoldierController& soldier);
    void StopListening(size_t member);
    void OnMemberDamage(DamageableCharacter& member, const DamageEventArgs& args);
    void PayRewards(engine::SceneObject& fallen);
    void DropDestroyed();

    std::vector<engine::Handle<SoldierController>> soldiers_;
    std::vector<engine::ListenerId> listeners_;  // beside soldiers_, once listening
    engine::Handle<engine::SceneObject> content_;
    bool isDirty_ = true;
};

}  // namespace crownfield
