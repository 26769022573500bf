#pragma once

#include <string_view>

#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace crownfield {

// Takes the events of the hero's animations on its animated body. The hero harvests nothing itself, so
// Harvest() only acknowledges the clip's event. Mine() is the moment the pick strikes in each swing of
// the mining clip; whatever the hero mines (a mining zone) listens to onMine while it runs. The clips'
// "Attack" and "PlayEffect" are acknowledged and do nothing: the hero deals no blows of its own (its
// soldiers fight), and the bursts of a strike are the struck node's own.
class PlayerAnimationEvents : public engine::Component, public engine::animation::IAnimationEventReceiver {
public:
    static constexpr std::string_view HARVEST = "Harvest";
    static constexpr std::string_view MINE = "Mine";
    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view PLAY_EFFECT = "PlayEffect";

    void Harvest() {}
    void Mine() { onMine.Invoke(); }

    bool OnAnimationEvent(std::string_view operation, int intParameter) override;

    // Once per mining swing, when the pick strikes.
    engine::Event<> onMine;
};

}  // namespace crownfield
