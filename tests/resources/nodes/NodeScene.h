#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereVolume.h"
#include "game/GameManager.h"
#include "idle/CurrencyData.h"
#include "idle/LevelModifierController.h"
#include "player/HeroScene.h"
#include "player/PlayerAnimationEvents.h"
#include "resources/CollectibleController.h"
#include "resources/nodes/ResourceColliderController.h"
#include "resources/nodes/ResourceController.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

// What the nodes of a test scene are made of.
struct NodeSetup {
    std::string name = "Node";
    engine::Vector3 position{};
    int32_t hits = 3;
    // The model variants under the visual template, each with `fragments` pieces on the layer
    // "Fragment" at heights 1, 2, 3, ... (the first piece lowest) and a trunk marked as an obstacle.
    std::vector<std::string> variants = {"Pine"};
    int fragments = 0;
    float respawnTime = 5.0f;
};

// The hero's scene (the economy, physics, the hero at the origin with its animated body, which takes the
// mining clip's events) with wood, a level curve of 1000 XP a level so XP just adds up, a game manager
// that knows the hero, one physics step a frame, and resource nodes built as the level builds them: the
// node's object holds the ResourceController, its visual template "Template" (kept inactive once
// started) with the variants, the "Content" the visuals spawn under and an inactive collectible template
// "Piece". Nothing is created until Start().
class NodeScene {
public:
    NodeScene() {
        heroScene.OnePhysicsStepAFrame();
        swings = &heroScene.body->AddComponent<PlayerAnimationEvents>();
        economy.Add<GameManager>("GameManager").SetPlayer(heroScene.player);
        woodData = std::make_shared<IdleFramework::CurrencyData>("wood", "Wood", "wood");
        wood = &economy.AddCurrency(woodData, 0.0f, "wood");
        auto& curve = economy.Add<IdleFramework::LevelModifierController>("Level Curve");
        curve.SetBaseModifier(1000.0f);
        economy.manager->SetLevelModifier(&curve);
    }

    engine::Engine& Engine() { return economy.Engine(); }
    engine::World& World() { return economy.World(); }
    void Start() { economy.Start(); }
    void Step(int frames = 1) { economy.Step(frames); }
    void Seconds(float realSeconds) { Step(support::FramesIn(realSeconds)); }
    // Fast-forward at `speed` (1: off); the idle manager hands it to the engine from the next frame on.
    void SetGameSpeed(float speed) {
        economy.manager->SetFastForwardSpeedMultiplier(speed);
        economy.manager->SetFastForward(speed != 1.0f);
    }
    float Xp() const { return economy.manager->CurrentXp(); }

    ResourceController& AddNode(const NodeSetup& setup = {}) {
        engine::SceneObject& object = economy.Object(setup.name);
        object.GetTransform().SetPosition(setup.position);
        auto& node = object.AddComponent<ResourceController>();
        node.SetHits(setup.hits);
        node.respawnTime = setup.respawnTime;
        node.SetCurrency(woodData);

        engine::SceneObject& visual = economy.Object("Template", &object);
        for (const std::string& name : setup.variants)
            AddVariant(visual, name, setup.fragments);
        node.SetResourceTemplate(&visual);
        node.SetContent(&economy.Object("Content", &object));
        node.SetCollectibleTemplate(&AddPieceTemplate(object));
        return node;
    }

    // A variant named `name`: a trunk obstacle and `fragments` pieces above it.
    engine::SceneObject& AddVariant(engine::SceneObject& visual, const std::string& name, int fragments) {
        engine::SceneObject& variant = economy.Object(name, &visual);
        economy.Object("Trunk", &variant).AddComponent<ResourceColliderController>();
        const int fragmentLayer = engine::Layers::NameToLayer("Fragment");
        for (int i = 0; i < fragments; ++i) {
            engine::SceneObject& piece = economy.Object("Piece " + std::to_string(i), &variant);
            piece.SetLayer(fragmentLayer);
            piece.GetTransform().SetLocalPosition({0.0f, 1.0f + static_cast<float>(i), 0.0f});
        }
        return variant;
    }

    // The pieces a node throws out, collected by whoever listens.
    std::vector<CollectibleController*> Collectibles() {
        return World().FindObjectsOfType<CollectibleController>();
    }

    HeroScene heroScene;
    IdleFramework::testing::EconomyScene& economy = heroScene.economy;
    PlayerController* hero = heroScene.player;
    PlayerAnimationEvents* swings = nullptr;
    std::shared_ptr<IdleFramework::CurrencyData> woodData;
    IdleFramework::CurrencyController* wood = nullptr;

private:
    CollectibleController& AddPieceTemplate(engine::SceneObject& node) {
        engine::SceneObject& piece = economy.Object("Piece", &node);
        piece.SetActive(false);
        piece.SetTag(CollectibleController::TAG);
        piece.AddComponent<engine::physics::SphereVolume>().SetRadius(0.5f);
        piece.AddComponent<engine::physics::Body>();
        return piece.AddComponent<CollectibleController>();
    }
};

}  // namespace crownfield::testing
