#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector3.h"
#include "military/army/SoldierController.h"

namespace crownfield {

// The referee of the fighting, one per game: it knows the player's soldiers and the enemy soldiers
// attacking the hero. The first attacker calls every soldier of the player to the hero's side (those
// farther than the warp point appear there at once, on the home side of the hero); when the last one is
// gone (unregistered, dead, disabled or destroyed) the soldiers go back to their formations.
class BattleManager : public engine::Component {
public:
    // After the save manager (-800), before the singletons (-600).
    static constexpr int EXECUTION_ORDER = -700;
    // How far around the warp point the walkable surface is searched.
    static constexpr float WARP_SEARCH_RADIUS = 100.0f;

    // The running game's manager (see engine::ActiveWorld), and the one of a given world.
    static BattleManager* Instance() { return engine::SingleInstance<BattleManager>::Active(); }
    static BattleManager* In(const engine::World& world) {
        return engine::SingleInstance<BattleManager>::In(world);
    }
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    void SetPlayer(engine::SceneObject* player) { player_ = player; }
    engine::SceneObject* Player() const { return player_.Get(); }
    // The point of the player's home kingdom, which called soldiers appear towards.
    void SetMainKingdom(engine::SceneObject* home) { mainKingdom_ = home; }

    // The player's soldiers; repeats are ignored. A soldier that dies is removed.
    void AddSoldier(SoldierController& soldier);
    void RemoveSoldier(SoldierController& soldier);
    // An attacker of the hero: each new one calls the troops again; repeats need one removal. One that
    // dies is removed.
    void AddAttacker(SoldierController& attacker);
    void RemoveAttacker(SoldierController& attacker);
    // Counts only attackers still alive.
    bool HasAttackers() const;
    size_t SoldierCount() const { return soldiers_.size(); }

    // Every living soldier that stands farther from the hero than the warp point is placed there; all
    // go to defend the hero. Nothing without an attacker.
    void CallTroops();
    // Every living soldier goes back to its formation.
    void DismissTroops();
    // The hero's position moved soldierDistance towards home (or, with the hero on the home point or no
    // home, towards the bottom of the screen), snapped to the walkable surface when a point lies within
    // WARP_SEARCH_RADIUS.
    engine::Vector3 GetSoldierWarpPosition() const;

    float soldierDistance = 10.0f;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Member {
        engine::Handle<SoldierController> soldier;
        engine::ListenerId listener = 0;
    };

    engine::ListenerId ListenToDeath(SoldierController& soldier, bool attacker);
    static void StopListening(Member& member);
    static std::vector<Member>::iterator Find(std::vector<Member>& members, const SoldierController& soldier);
    // Drops members that were destroyed; true when an attacker went so.
    bool DropDestroyed();

    engine::Handle<engine::SceneObject> player_;
    engine::Handle<engine::SceneObject> mainKingdom_;
    std::vector<Member> soldiers_;
    std::vector<Member> attackers_;
};

}  // namespace crownfield
