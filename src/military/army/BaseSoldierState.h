#pragma once

#include "agents/State.h"
#include "engine/core/Handle.h"
#include "military/army/SoldierController.h"
#include "player/PlayerController.h"

namespace crownfield {

// The base of the soldier's states: it finds the soldier on its own object and the hero through the
// game manager on first use and keeps them. Its step runs first in every state's frame: a living soldier
// that finds a target goes to attack it (the change is immediate, so the state's own step still runs in
// that frame).
class BaseSoldierState : public State {
public:
    SoldierController* Soldier();
    PlayerController* Player();

    void UpdateState() override;

private:
    engine::Handle<SoldierController> soldier_;
    engine::Handle<PlayerController> player_;
};

}  // namespace crownfield
