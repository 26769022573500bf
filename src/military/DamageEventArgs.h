#pragma once

namespace crownfield {

// What a hit did to a damageable character.
struct DamageEventArgs {
    // The hit left the character at 0 health (also when it was at 0 already).
    bool isDead = false;
    // This hit took the character from alive to dead: true for exactly one hit per death, so whoever
    // starts a death sequence starts it once.
    bool killed = false;
};

}  // namespace crownfield
