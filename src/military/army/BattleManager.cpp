/*
 * Keeps one list of the player's soldiers and one of the hero's attackers, and turns changes in
 * the attacker list into state changes of the soldiers. Each entry carries the id of its death
 * listener, so a kill takes a member out through the same RemoveSoldier or RemoveAttacker that
 * other code calls. Members destroyed without a death are swept out in Update. CallTroops needs a
 * hero, so SetPlayer has to come before the first attacker for the troops to answer it.
 */
#include "military/army/BattleManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "military/DamageableCharacter.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/army/SoldierFormationState.h"

namespace crownfield {

namespace {

// Where called soldiers gather when the hero gives no direction home: below the hero on the screen, the
// side the camera looks from.
const engine::Vector3 kFallbackHomeDirection{0.0f, 0.0f, -1.0f};
// Compared with the flat distance from hero to home; at 0.0001 or less the fallback direction is
// used.
constexpr float kNoDirection = 1e-4f;

}  // namespace

void BattleManager::Awake() {
    if (BattleManager* registered = In(GetWorld()); registered != nullptr && registered != this) {
        GetWorld().Destroy(GetObject());
        return;
    }
    engine::SingleInstance<BattleManager>::Register(GetWorld(), *this);
}

void BattleManager::OnDestroy() {
    engine::SingleInstance<BattleManager>::Clear(GetWorld(), *this);
}

std::vector<BattleManager::Member>::iterator BattleManager::Find(std::vector<Member>& members,
                                                                 const SoldierController& soldier) {
    return std::find_if(members.begin(), members.end(),
                        [&soldier](const Member& member) { return member.soldier.Get() == &soldier; });
}

engine::ListenerId BattleManager::ListenToDeath(SoldierController& soldier, bool attacker) {
    DamageableCharacter* health = soldier.GetObject().GetComponent<DamageableCharacter>();
    // A soldier without health is still listed, with listener 0; it then leaves only by an
    // explicit removal or when it is destroyed.
    if (health == nullptr)
        return 0;
    // The callback holds a handle and not the reference, so a soldier already destroyed shows up
    // as null and is skipped.
    const engine::Handle<SoldierController> handle(&soldier);
    return health->OnDamage.AddListener(
        GetLifetime(), [this, handle, attacker](DamageableCharacter&, const DamageEventArgs& args) {
            SoldierController* fallen = handle.Get();
            if (!args.isDead || fallen == nullptr)
                return;
            if (attacker)
                RemoveAttacker(*fallen);
            else
                RemoveSoldier(*fallen);
        });
}

void BattleManager::StopListening(Member& member) {
    SoldierController* soldier = member.soldier.Get();
    DamageableCharacter* health =
        soldier != nullptr ? soldier->GetObject().GetComponent<DamageableCharacter>() : nullptr;
    // The id 0 marks a member that was never listened to, so there is nothing to take off.
    if (health != nullptr && member.listener != 0)
        health->OnDamage.RemoveListener(member.listener);
}

void BattleManager::AddSoldier(SoldierController& soldier) {
    if (Find(soldiers_, soldier) != soldiers_.end())
        return;
    soldiers_.push_back({&soldier, ListenToDeath(soldier, false)});
}

void BattleManager::RemoveSoldier(SoldierController& soldier) {
    auto found = Find(soldiers_, soldier);
    if (found == soldiers_.end())
        return;
    StopListening(*found);
    soldiers_.erase(found);
}

void BattleManager::AddAttacker(SoldierController& attacker) {
    if (Find(attackers_, attacker) != attackers_.end())
        return;
    attackers_.push_back({&attacker, ListenToDeath(attacker, true)});
    // Runs after the attacker is in the list, because CallTroops returns early while
    // HasAttackers() is false.
    CallTroops();
}

void BattleManager::RemoveAttacker(SoldierController& attacker) {
    auto found = Find(attackers_, attacker);
    if (found == attackers_.end())
        return;
    StopListening(*found);
    attackers_.erase(found);
    // A destroyed attacker can stay in the list until the next Update, so living attackers are
    // looked for instead of testing for an empty list; a stale entry does not keep the troops in
    // the fight.
    if (!HasAttackers())
        DismissTroops();
}

bool BattleManager::HasAttackers() const {
    return std::any_of(attackers_.begin(), attackers_.end(),
                       [](const Member& member) { return member.soldier.IsAlive(); });
}

bool BattleManager::DropDestroyed() {
    const auto gone = [](const Member& member) { return !member.soldier.IsAlive(); };
    std::erase_if(soldiers_, gone);
    // Only the attackers' count is returned: losing a soldier of the player never ends a fight.
    return std::erase_if(attackers_, gone) > 0;
}

void BattleManager::Update() {
    // The attacker list is also empty in peace, so testing that alone would send the soldiers to
    // their formations every frame. Requiring a drop limits it to the frame in which the last
    // attackers vanished.
    if (DropDestroyed() && attackers_.empty())
        DismissTroops();
}

void BattleManager::CallTroops() {
    const engine::SceneObject* player = player_.Get();
    if (!HasAttackers() || player == nullptr)
        return;
    const engine::Vector3 hero = player->GetTransform().GetPosition();
    const engine::Vector3 warp = GetSoldierWarpPosition();
    // Measured to the final, snapped point, so the limit follows the snap. If the point ends up 10
    // from the hero, a soldier 25 away is moved to it, while one 6 away stays where it is and only
    // changes state.
    const float warpDistance = engine::Vector3::Distance(warp, hero);
    // A copy: a soldier's change of state may reach back here.
    const std::vector<Member> called = soldiers_;
    for (const Member& member : called) {
        SoldierController* soldier = member.soldier.Get();
        if (soldier == nullptr)
            continue;
        if (engine::Vector3::Distance(soldier->GetTransform().GetPosition(), hero) > warpDistance)
            soldier->Move(warp);
        soldier->ChangeState<SoldierDefendPlayerState>();
    }
}

void BattleManager::DismissTroops() {
    const std::vector<Member> dismissed = soldiers_;
    for (const Member& member : dismissed)
        if (SoldierController* soldier = member.soldier.Get())
            soldier->ChangeState<SoldierFormationState>();
}

engine::Vector3 BattleManager::GetSoldierWarpPosition() const {
    const engine::SceneObject* player = player_.Get();
    const engine::Vector3 hero =
        player != nullptr ? player->GetTransform().GetPosition() : engine::Vector3::Zero();
    engine::Vector3 direction = kFallbackHomeDirection;
    if (const engine::SceneObject* home = mainKingdom_.Get()) {
        engine::Vector3 towardsHome = home->GetTransform().GetPosition() - hero;
        // Height is left out, so a home on higher ground does not shorten the horizontal step or
        // lift the target off the hero's level.
        towardsHome.y = 0.0f;
        // The hero on the home point gives no direction: soldiers would be sent to not-a-number.
        if (towardsHome.Magnitude() > kNoDirection)
            direction = towardsHome.Normalized();
    }
    // With the hero at the origin, home at (30, 0, 40) and soldierDistance 10, the direction is
    // (0.6, 0, 0.8) and the target (6, 0, 8).
    const engine::Vector3 target = hero + direction * soldierDistance;
    const auto* navigation = GetWorld().GetServices().Find<engine::navigation::NavigationSystem>();
    engine::Vector3 nearest;
    // Without a navigation system, or with no walkable point in reach, the unsnapped target is
    // used, so callers get a position in every case.
    if (navigation != nullptr && navigation->Surface().FindNearestPoint(target, WARP_SEARCH_RADIUS, nearest))
        return nearest;
    return target;
}

}  // namespace crownfield
