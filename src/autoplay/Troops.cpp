/*
 * Picks out living soldiers by side and sums up groups of them. Recruits and EnemiesInSight search
 * the view, while Enemies looks only at one formation's members; such lists can then go to Health
 * and Middle. The lists hold plain pointers that own nothing, so they must not outlive the
 * soldiers.
 */
#include "autoplay/Troops.h"

#include "military/DamageableCharacter.h"

namespace crownfield {

std::vector<const SoldierController*> Troops::Recruits(const PlayView& view) {
    std::vector<const SoldierController*> recruits;
    for (const SoldierController* soldier : view.Objects<SoldierController>()) {
        if (soldier->IsFriendly() && !soldier->IsDead())
            recruits.push_back(soldier);
    }
    return recruits;
}

bool Troops::EnemiesInSight(const PlayView& view) {
    for (const SoldierController* soldier : view.Objects<SoldierController>()) {
        if (!soldier->IsFriendly() && !soldier->IsDead())
            return true;
    }
    return false;
}

std::vector<const SoldierController*> Troops::Enemies(const FormationController& formation) {
    std::vector<const SoldierController*> enemies;
    for (const auto& member : formation.Soldiers()) {
        const SoldierController* soldier = member.Get();
        // The handle may be empty, so the pointer is tested before the soldier is asked anything.
        if (soldier != nullptr && !soldier->IsFriendly() && !soldier->IsDead())
            enemies.push_back(soldier);
    }
    return enemies;
}

int Troops::Health(const std::vector<const SoldierController*>& soldiers) {
    int health = 0;
    // A soldier without a damageable part adds 0.
    for (const SoldierController* soldier : soldiers)
        health += soldier->Damageable() != nullptr ? soldier->Damageable()->CurrentHealth() : 0;
    return health;
}

std::optional<engine::Vector3> Troops::Middle(const std::vector<const SoldierController*>& soldiers) {
    if (soldiers.empty())
        return std::nullopt;
    engine::Vector3 sum{};
    for (const SoldierController* soldier : soldiers)
        sum = sum + soldier->GetTransform().GetPosition();
    // Two soldiers at x 2 and 6 sum to 8, and half of that gives 4; the return for an empty list
    // keeps the count above zero.
    return sum * (1.0f / static_cast<float>(soldiers.size()));
}

}  // namespace crownfield
