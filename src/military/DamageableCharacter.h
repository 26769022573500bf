#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "military/DamageEventArgs.h"

namespace crownfield {

// The health of the hero and of every soldier: its side, its health and an event that reports every hit.
// Everything that reacts to fighting listens to OnDamage.
class DamageableCharacter : public engine::Component {
public:
    using DamageEvent = engine::Event<DamageableCharacter&, const DamageEventArgs&>;

    DamageableCharacter();

    // The player's side.
    bool IsFriendly() const { return friendly_; }
    void SetIsFriendly(bool friendly) { friendly_ = friendly; }

    // Maximum health; the current health starts there at creation.
    int32_t Health() const { return health_; }
    // The scene's setting: the new maximum, and the character filled up to it.
    void SetHealth(int32_t health);
    int32_t CurrentHealth() const { return currentHealth_; }
    bool IsDead() const { return currentHealth_ == 0; }

    // Takes `damage` off the current health, never below 0, and reports the hit. Negative damage counts as
    // 0, so a hit never heals or revives. Every call reports, also on a character already at 0.
    void Damage(int32_t damage);
    // Back to full health (the hero's respawn).
    void ResetHealth() { currentHealth_ = health_; }

    // Every hit. Never empty: it starts with a listener that does nothing.
    DamageEvent OnDamage;

protected:
    void Awake() override { ResetHealth(); }

private:
    bool friendly_ = false;
    int32_t health_ = 1;
    int32_t currentHealth_ = 1;
};

}  // namespace crownfield
