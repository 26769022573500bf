/*
 * Drives a mining zone over real resource nodes and checks what a blow does to the nodes, the XP,
 * the thrown pieces and the haptics. Blows arrive in two ways: Mine() on the zone, which lands
 * even without an interaction, and the hero's swing event, which counts only while the interaction
 * runs. Nodes are added to the zone before scene.Start(), and frames have to be stepped before the
 * interaction and the hero's state follow a start or an end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NodeScene.h"
#include "game/HapticsBackend.h"
#include "game/HapticsManager.h"
#include "idle/StaticModifierController.h"
#include "resources/nodes/MiningController.h"
#include "resources/nodes/ResourceController.h"

namespace crownfield {
namespace {

using testing::NodeScene;
using testing::NodeSetup;
using State = PlayerController::State;

class CountingHaptics final : public HapticsBackend {
public:
    void MediumImpact() override { ++pulses; }
    int pulses = 0;
};

// A mining zone at (0, 0, 5) in the node scene, started by hand (no trigger), with the hero's mining
// pulses counted.
class MiningZone : public ::testing::Test {
protected:
    MiningZone() {
        HapticsManager::SetBackend(haptics);
        engine::SceneObject& object = scene.economy.Object("Mining Zone");
        object.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
        zone = &object.AddComponent<MiningController>();
    }
    // The backend is set through a static call and would outlast the fixture, so it is reset here
    // to keep this counter out of later tests.
    ~MiningZone() override { HapticsManager::SetBackend(nullptr); }

    ResourceController& Node(int32_t hits, float respawnTime = 5.0f) {
        ResourceController& node = scene.AddNode({.hits = hits, .respawnTime = respawnTime});
        zone->AddOre(node);
        return node;
    }
    // Starts the interaction and steps through its begin and way in.
    void HeroStartsMining() {
        zone->Interact();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // still runs on after the failure is recorded.
        scene.Step(2);
        ASSERT_EQ(zone->GetInteractionState(), InteractionState::Interacting);
    }

    std::shared_ptr<CountingHaptics> haptics = std::make_shared<CountingHaptics>();
    NodeScene scene;
    MiningController* zone = nullptr;
};

TEST_F(MiningZone, TwoThreeHitNodesTakeThreeBlowsThenTheZoneIsDoneAndTheHeroIdle) {
    ResourceController& first = Node(3);
    ResourceController& second = Node(3);
    scene.Start();
    HeroStartsMining();
    EXPECT_EQ(scene.hero->CurrentState(), State::Mining);

    const float xp = scene.Xp();
    for (int blow = 1; blow <= 3; ++blow) {
        SCOPED_TRACE(blow);
        zone->Mine();
        EXPECT_EQ(first.CurrentHits(), 3 - blow);
        EXPECT_EQ(second.CurrentHits(), 3 - blow);
    }
    // The third blow takes both nodes from 1 to 0 and drops them from the list within the same
    // call; no frame has to pass.
    EXPECT_TRUE(zone->Ores().empty());
    EXPECT_FALSE(zone->IsInteractable());
    EXPECT_FLOAT_EQ(scene.Xp(), xp + 60.0f) << "10 per node and blow";
    EXPECT_EQ(scene.Collectibles().size(), 6u);
    // One pulse a blow, however many nodes it hits: 3 here, not 6.
    EXPECT_EQ(haptics->pulses, 3);

    // The zone is no longer interactable at once, but the running interaction and the hero's state
    // need frames to wind down.
    scene.Step(2);
    EXPECT_EQ(zone->GetInteractionState(), InteractionState::None);
    EXPECT_EQ(scene.hero->CurrentState(), State::Idle);
    zone->Interact();
    EXPECT_EQ(zone->GetInteractionState(), InteractionState::None) << "an empty zone does not start";
}

TEST_F(MiningZone, EachSwingOfTheHerosPickWhileTheZoneRunsIsOneBlow) {
    ResourceController& node = Node(10);
    scene.Start();
    scene.swings->Mine();
    EXPECT_EQ(node.CurrentHits(), 10) << "no blow before the zone runs";

    HeroStartsMining();
    // The hero's mining clip strikes once a second, half-way through the swing.
    scene.Seconds(2.2f);
    // Strikes fall at about 0.5 and 1.5 seconds and the next is due at 2.5, so 2.2 seconds hold
    // two blows: 10 - 2 = 8.
    EXPECT_EQ(node.CurrentHits(), 8);
    EXPECT_TRUE(scene.heroScene.animator->IsInState("Mining"));

    zone->EndInteraction();
    scene.Step();
    EXPECT_EQ(scene.hero->CurrentState(), State::Idle);
    scene.swings->Mine();
    scene.Seconds(2.0f);
    EXPECT_EQ(node.CurrentHits(), 8) << "no blow once it ended";
}

TEST_F(MiningZone, TheProwessModifierScalesThePiecesOfEveryBlow) {
    Node(3);
    Node(3);
    auto& prowess = scene.economy.Add<IdleFramework::StaticModifierController>("Prowess");
    prowess.SetModifier(2.0f);
    zone->SetMiningProwessModifier(&prowess);
    // Two hits stay below the node's 3, so the piece count is not cut by clamping.
    zone->damage = 2;
    scene.Start();
    zone->Mine();
    EXPECT_EQ(scene.Collectibles().size(), 8u) << "2 nodes, 2 hits each, 2 pieces a hit";
}

TEST_F(MiningZone, ANodeDepletedByAWorkerLeavesAtTheNextBlowAndComesBackWhenItGrows) {
    ResourceController& felled = Node(3, 1.0f);
    ResourceController& standing = Node(3);
    scene.Start();
    // The worker hits the node directly, past the zone, so the depleted node stays listed until
    // the zone's own next blow.
    felled.Hit(3);
    EXPECT_EQ(zone->Ores(), (std::vector<ResourceController*>{&felled, &standing}));

    zone->Mine();
    EXPECT_EQ(zone->Ores(), std::vector<ResourceController*>{&standing});
    EXPECT_EQ(standing.CurrentHits(), 2);

    scene.Seconds(1.1f);
    ASSERT_NE(felled.SpawnedResource(), nullptr);
    // The regrown node is appended, so it now stands behind the one that was never dropped.
    EXPECT_EQ(zone->Ores(), (std::vector<ResourceController*>{&standing, &felled}));
}

TEST_F(MiningZone, AZoneWithoutNodesIgnoresBlowsAndNeverStarts) {
    scene.Start();
    EXPECT_FALSE(zone->IsInteractable());
    zone->Interact();
    // As many frames as HeroStartsMining() steps, so a start would have shown by now.
    scene.Step(2);
    EXPECT_EQ(zone->GetInteractionState(), InteractionState::None);
    zone->Mine();
    EXPECT_EQ(haptics->pulses, 0) << "no feedback for a blow at nothing";
}

}  // namespace
}  // namespace crownfield
