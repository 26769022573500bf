/*
 * Lowers a health counter that stops at 0 and reports each hit after the change.
 */
#include "military/DamageableCharacter.h"

#include <algorithm>

namespace crownfield {

DamageableCharacter::DamageableCharacter() {
    OnDamage.AddListener([](DamageableCharacter&, const DamageEventArgs&) {});
}

void DamageableCharacter::SetHealth(int32_t health) {
    health_ = health;
    currentHealth_ = health;
}

void DamageableCharacter::Damage(int32_t damage) {
    // Taken before the subtraction: at 3 health, two hits of 5 report killed as true, then false.
    const bool wasAlive = !IsDead();
    currentHealth_ = std::max(0, currentHealth_ - std::max(0, damage));
    DamageEventArgs args;
    args.isDead = IsDead();
    args.killed = wasAlive && args.isDead;
    OnDamage.Invoke(*this, args);
}

}  // namespace crownfield
