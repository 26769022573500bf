#pragma once

#include <string>

#include "content/LevelBuildContext.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "military/DamageableCharacter.h"
#include "military/SavedScene.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierPrefab.h"
#include "player/PlayerController.h"

namespace crownfield::testing {

// A battlefield: the saved scene (economy, save manager, game manager) with physics, a walkable field of
// 5 × 5 land tiles from -25 to 25 on both axes, a battle manager whose home point stands at `home`, and
// a hero as the zones and soldiers see it (a body on the "Player" layer, its health, its controller).
// Soldiers are built by the game's soldier prefab. Nothing is created until Start().
class ArmyScene {
public:
    static constexpr int kHeroHealth = 50;

    explicit ArmyScene(engine::testing::ScopedDataFolder& data, engine::Vector3 home = {0.0f, 0.0f, -20.0f})
        : scene(data), navigation(scene.World()) {
        engine::physics::InstallPhysics(scene.Engine());
        scene.Engine().AddFrameStartHook(
            [this](float) { navigation.Update(scene.Engine().GetClock().DeltaTime()); });
        for (int z = -2; z <= 2; ++z)
            for (int x = -2; x <= 2; ++x)
                navigation.Surface().AddTile(x, z);
        BuildHero();
        engine::SceneObject& homePoint = scene.Object("Home");
        homePoint.GetTransform().SetPosition(home);
        battle = &scene.Object("Battle Manager").AddComponent<BattleManager>();
        battle->SetPlayer(hero);
        battle->SetMainKingdom(&homePoint);
        context.SetParent(&scene.Root());
    }

    // A soldier of the player's side (friendly) or the enemy's, standing at `position`.
    SoldierController& Soldier(engine::Vector3 position, bool friendly, int health = 3,
                               std::string savedId = {}) {
        SoldierPrefab prefab;
        prefab.health = health;
        prefab.savedId = std::move(savedId);
        SoldierController& soldier = prefab.Build(context, nullptr, friendly ? "Recruit" : "Enemy");
        soldier.GetTransform().SetPosition(position);
        soldier.GetObject().GetComponent<DamageableCharacter>()->SetIsFriendly(friendly);
        soldier.SetFormationPosition(position);
        return soldier;
    }

    FormationController& Formation(engine::Vector3 position, float distance = 1.0f) {
        engine::SceneObject& object = scene.Object("Formation");
        object.GetTransform().SetPosition(position);
        auto& formation = object.AddComponent<FormationController>();
        formation.distance = distance;
        formation.SetContent(&object);
        return formation;
    }

    void Start() { scene.Start(); }
    void Step(int frames = 1) { scene.Step(frames); }
    void StepSeconds(float seconds) { scene.StepSeconds(seconds); }
    // Steps until `done()` holds, at most `seconds`; true when it came to hold.
    template <class Condition>
    bool StepUntil(Condition done, float seconds) {
        for (int frame = 0; frame < support::FramesIn(seconds); ++frame) {
            if (done())
                return true;
            Step();
        }
        return done();
    }

    engine::Vector3 HeroPosition() const { return hero->GetTransform().GetPosition(); }

    SavedScene scene;
    engine::navigation::NavigationSystem navigation;
    LevelBuildContext context{scene.World()};
    engine::SceneObject* hero = nullptr;
    DamageableCharacter* heroHealth = nullptr;
    PlayerController* player = nullptr;
    BattleManager* battle = nullptr;

private:
    void BuildHero() {
        hero = &scene.Object("Hero");
        hero->SetTag("Player");
        hero->SetLayer(engine::Layers::NameToLayer("Player"));
        hero->AddComponent<engine::physics::SphereVolume>().SetRadius(1.5f);
        heroHealth = &hero->AddComponent<DamageableCharacter>();
        heroHealth->SetIsFriendly(true);
        heroHealth->SetHealth(kHeroHealth);
        player = &hero->AddComponent<PlayerController>();
        scene.game->SetPlayerObject(hero);
    }
};

// The soldier's current state is T.
template <class T>
bool IsIn(const SoldierController& soldier) {
    const StateMachine* machine = soldier.GetStateMachine();
    return machine != nullptr && dynamic_cast<const T*>(machine->CurrentState()) != nullptr;
}

}  // namespace crownfield::testing
