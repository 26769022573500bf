/*
 * Keeps soldiers and their death listeners in two vectors that share an index, so each insertion
 * and removal has to touch both. Membership changes only set a flag, and Update turns it into one
 * layout that hands each member a slot. A member's death comes in through its health's damage
 * event, which removes the soldier first and then pays out. The flag starts set, so soldiers
 * placed by the level are laid out in the first Update.
 */
#include "military/army/FormationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SingleInstance.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "military/army/SoldierController.h"

namespace crownfield {

namespace {

DamageableCharacter* HealthOf(const SoldierController& soldier) {
    return soldier.GetObject().GetComponent<DamageableCharacter>();
}

}  // namespace

// Needs a count of at least 1, since zero columns would be divided by; UpdateFormation returns
// before that and camps have at least one soldier. Slots fill row by row from low x and high z.
// With 5 members at distance 1 around the origin there are 3 columns and 2 rows, starting at (-1,
// 0.5); index 4 is row 1, column 1, so x = 0 and z = -0.5. A short last row is not centred.
engine::Vector3 FormationController::Slot(const engine::Vector3& origin, float distance, int index,
                                          int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const int rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    const float x0 = origin.x - distance * static_cast<float>(columns - 1) * 0.5f;
    const float z0 = origin.z + distance * static_cast<float>(rows - 1) * 0.5f;
    const int row = index / columns;
    const int column = index % columns;
    return {x0 + distance * static_cast<float>(column), origin.y, z0 - distance * static_cast<float>(row)};
}

// The soldiers placed by the level are listened to from now on; those added since are already.
void FormationController::Awake() {
    // A member that already has a listener is passed over; with two, one death would pay the
    // rewards twice.
    for (size_t i = 0; i < soldiers_.size(); ++i)
        if (SoldierController* soldier = soldiers_[i].Get(); soldier != nullptr && listeners_[i] == 0)
            listeners_[i] = Listen(*soldier);
}

engine::ListenerId FormationController::Listen(SoldierController& soldier) {
    DamageableCharacter* health = HealthOf(soldier);
    if (health == nullptr)
        return 0;
    return health->OnDamage.AddListener(
        GetLifetime(),
        [this](DamageableCharacter& member, const DamageEventArgs& args) { OnMemberDamage(member, args); });
}

void FormationController::StopListening(size_t member) {
    const SoldierController* soldier = soldiers_[member].Get();
    DamageableCharacter* health = soldier != nullptr ? HealthOf(*soldier) : nullptr;
    if (health != nullptr && listeners_[member] != 0)
        health->OnDamage.RemoveListener(listeners_[member]);
}

void FormationController::AddSoldier(SoldierController& soldier) {
    for (const auto& member : soldiers_)
        if (member.Get() == &soldier)
            return;
    soldiers_.emplace_back(&soldier);
    if (engine::SceneObject* content = content_.Get())
        soldier.GetObject().SetParent(content, true);
    listeners_.push_back(Listen(soldier));
    // Leaves the layout to Update, so several soldiers added in one frame cost a single pass.
    isDirty_ = true;
}

void FormationController::RemoveSoldier(SoldierController& soldier) {
    for (size_t i = 0; i < soldiers_.size(); ++i) {
        if (soldiers_[i].Get() != &soldier)
            continue;
        // Has to come before the erase, which discards the listener's id. A soldier still listened
        // to after leaving would pay this formation's rewards when it died elsewhere.
        StopListening(i);
        soldiers_.erase(soldiers_.begin() + static_cast<std::ptrdiff_t>(i));
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        soldier.GetObject().SetParent(nullptr, true);
        isDirty_ = true;
        return;
    }
}

void FormationController::DropDestroyed() {
    // Runs from the back, so erasing an entry does not shift those still to be checked. The
    // listener ids are just dropped, as no soldier is left to take them off.
    for (size_t i = soldiers_.size(); i-- > 0;) {
        if (soldiers_[i].IsAlive())
            continue;
        soldiers_.erase(soldiers_.begin() + static_cast<std::ptrdiff_t>(i));
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FormationController::Update() {
    if (!isDirty_)
        return;
    // Cleared before the layout, so a change made while it runs sets the flag again and gets its
    // own pass in the next frame.
    isDirty_ = false;
    UpdateFormation(false);
}

void FormationController::UpdateFormation(bool instant) {
    // Comes first for two reasons: the count that shapes the grid must not include destroyed
    // members, and the loop below dereferences each handle without a null check.
    DropDestroyed();
    const int count = static_cast<int>(soldiers_.size());
    if (count == 0)
        return;
    // Slots are world positions taken from where the formation stands now; moving the formation
    // does not set the flag.
    const engine::Vector3 origin = GetTransform().GetPosition();
    for (int index = 0; index < count; ++index) {
        SoldierController& soldier = *soldiers_[static_cast<size_t>(index)].Get();
        const engine::Vector3 slot = Slot(origin, distance, index, count);
        if (instant)
            soldier.Move(slot);
        else
            soldier.SetFormationPosition(slot);
    }
}

void FormationController::OnMemberDamage(DamageableCharacter& member, const DamageEventArgs& args) {
    if (!args.isDead)
        return;
    SoldierController* soldier = member.GetObject().GetComponent<SoldierController>();
    if (soldier == nullptr)
        return;
    // Removal comes before payment: it takes the listener off, so the fallen soldier is no longer
    // a member when the rewards go out, and it marks the layout dirty so the rest close the gap.
    RemoveSoldier(*soldier);
    PayRewards(member.GetObject());
}

void FormationController::PayRewards(engine::SceneObject& fallen) {
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    IdleFramework::InterfaceManager* bar = game != nullptr ? game->InterfaceManager() : nullptr;
    for (const IdleFramework::Amount& reward : rewards) {
        IdleFramework::CurrencyController* currency = reward.Currency();
        // A reward without a currency is skipped alone; the others and the XP are still paid.
        if (currency == nullptr)
            continue;
        // The amount is credited whether or not there is an interface to animate it; the fallen
        // soldier's object is passed along for the animation only.
        currency->AddAmount(reward.amount);
        if (bar != nullptr)
            bar->AnimateParticleGain(*currency, reward.amount, fallen);
    }
    // XP does not depend on the reward list, so a formation with no rewards still grants it;
    // without an idle manager it is left out.
    if (IdleFramework::IdleManager* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld()))
        idle->AddXp(rewardXp);
}

}  // namespace crownfield
