#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

namespace crownfield {

// What a planner proposes, in the order the player takes them: an interface button waiting for a tap
// first (a level to confirm), then the cheapest affordable thing that advances the game, then something
// to collect, then something to harvest.
enum class IntentKind { Tap = 0, Advance = 1, Collect = 2, Harvest = 3 };

// One thing the player that plays by itself could do now: tap a button, or walk to a place and stay
// there while the planner keeps proposing it (a zone that pays, mines or trades as long as the hero
// stands in it; a piece on the ground that flies into the hero on arrival).
struct Intent {
    IntentKind kind = IntentKind::Harvest;
    // Among intents of one kind the lowest cost wins: a price for an advance, the distance on the ground
    // for the rest. The player walks only to destinations a path reaches.
    float cost = 0.0f;
    // What it is about: the same target proposed again is the same intent, so the player keeps to it.
    engine::Handle<engine::SceneObject> target;
    // For a tap.
    engine::Handle<engine::ui::Button> button;
    // For a walk: a walkable point to stand on, and how close to it counts as there.
    engine::Vector3 destination{};
    float arrivalRadius = 1.0f;
    // For a zone: its middle and radius. Anywhere the hero's body reaches into it will do, so the player
    // may stand elsewhere in it than at `destination` (out of another zone it does not want to pay).
    engine::Vector3 zoneCentre{};
    float zoneRadius = 0.0f;
    // A number that changes while standing there does something: what is still owed, the hits left. A
    // stay in which it does not change for a while is given up (the zone does not take the hero).
    float progress = 0.0f;
    // For the log and the tests: "unlock tile d1", "collect 25 money".
    std::string label;

    bool IsTap() const { return kind == IntentKind::Tap; }
    bool SameTarget(const Intent& other) const {
        return kind == other.kind && target.Get() == other.target.Get() && button.Get() == other.button.Get();
    }
};

}  // namespace crownfield
