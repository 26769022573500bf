/*
 * Reads the entry's settings first and returns a step that later creates the manager, its home
 * point and the tie to the hero. The step works on copies of the settings and does not go back to
 * the entry. The hero is reached through a link, because it is a separate level entry with its own
 * object.
 */
#include "military/army/BattleManagerBuilder.h"

#include "content/Placement.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/GameManagerBuilder.h"
#include "military/DamageableCharacter.h"
#include "military/army/BattleManager.h"
#include "military/army/SoldierPrefab.h"

namespace crownfield {

namespace {

// Over the hero's hat.
constexpr float kHeroBarLift = 6.6f;

}  // namespace

BuildStep BattleManagerBuilder::Read(LevelNode& entry) const {
    const LevelReference hero = entry.RequireReference("hero", GameManagerBuilder::kHeroIdSpace);
    const engine::Vector3 home = entry.OptionalVector3("home", engine::Vector3::Zero());
    const float soldierDistance = ReadPositive(entry, "soldierDistance", 10.0f);
    return [hero, home, soldierDistance](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Battle Manager");
        auto& battle = object.AddComponent<BattleManager>();
        battle.soldierDistance = soldierDistance;
        engine::SceneObject& homePoint = context.CreateChild("Home", object);
        homePoint.GetTransform().SetPosition(home);
        battle.SetMainKingdom(&homePoint);
        // The link's callback keeps a handle, so if the manager is gone when it runs, SetPlayer is
        // skipped; the hero's health bar is added either way, provided the hero has health.
        const engine::Handle<BattleManager> handle(battle);
        context.Link(hero, [handle](engine::SceneObject& heroObject) {
            if (BattleManager* linked = handle.Get())
                linked->SetPlayer(&heroObject);
            if (DamageableCharacter* health = heroObject.GetComponent<DamageableCharacter>())
                AddHealthBar(heroObject, *health, kHeroBarLift);
        });
        return &object;
    };
}

}  // namespace crownfield
