/*
 * Pins down the life of a single resource node: it spawns at the start, loses hits, throws out
 * pieces, is depleted or quietly replaced, and grows back. Most tests attach a NodeLog to the
 * node, start the scene, call Hit() and compare the raised events, pieces, XP and hits left. A log
 * has to be attached before Start() to see the first spawn. Timed checks step the scene to just
 * before and just after a deadline, so they hold both that nothing happens early and that it does
 * happen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NodeScene.h"
#include "engine/core/Handle.h"
#include "engine/platform/LogCapture.h"
#include "idle/StaticModifierController.h"
#include "resources/nodes/ResourceController.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"

namespace crownfield {
namespace {

using testing::NodeScene;
using testing::NodeSetup;

// What a node raised, and the pieces handed to the harvester.
struct NodeLog {
    // The listeners capture this, so a log must stay where it was built: a copy or a moved log
    // would not receive the events.
    explicit NodeLog(ResourceController& node) {
        node.onHit.AddListener(
            [this](ResourceController&, const ResourceHitEventArgs& args) { hits.push_back(args.hits); });
        node.onSpawn.AddListener([this](ResourceController&, const ResourceSpawnEventArgs& args) {
            spawns.push_back(args.instant);
        });
        node.onDestroy.AddListener(
            [this](ResourceController&, const ResourceDestroyEventArgs&) { ++destroys; });
    }
    // Passed as the callback of Hit(), it receives each piece as it is thrown out. The log only
    // keeps pointers; the pieces belong to the scene.
    ResourceController::CollectCallback Collector() {
        return [this](CollectibleController& piece) { collected.push_back(&piece); };
    }

    std::vector<int32_t> hits;
    std::vector<bool> spawns;  // whether each spawn was instant
    int destroys = 0;
    std::vector<CollectibleController*> collected;
};

class ResourceNode : public ::testing::Test {
protected:
    NodeScene scene;
};

TEST_F(ResourceNode, AHitOfMoreHitsThanLeftTakesWhatIsLeftAndDepletesTheNode) {
    ResourceController& node = scene.AddNode({.hits = 3});
    node.collectiblesPerHit = 2;
    node.amountPerCollectible = 2.5f;
    NodeLog log(node);
    scene.Start();
    ASSERT_NE(node.SpawnedResource(), nullptr);

    // Five hits are asked of a node with 3. The event carries the 5, but pieces are counted from
    // the 3 hits really taken: 3 x 2 = 6.
    node.Hit(5, nullptr, log.Collector());
    EXPECT_EQ(log.hits, std::vector<int32_t>{5}) << "the hits asked for, before clamping";
    EXPECT_EQ(node.CurrentHits(), 0);
    EXPECT_EQ(log.destroys, 1);
    EXPECT_EQ(node.SpawnedResource(), nullptr);
    EXPECT_FALSE(node.IsInteractable());
    ASSERT_EQ(log.collected.size(), 6u) << "3 hits taken, 2 pieces each";
    for (const CollectibleController* piece : log.collected) {
        EXPECT_EQ(piece->Amount().currencyData, scene.woodData);
        EXPECT_FLOAT_EQ(piece->Amount().amount, 2.5f);
        EXPECT_TRUE(piece->GetObject().IsActiveInHierarchy());
    }
    EXPECT_EQ(scene.Collectibles().size(), 6u) << "the pieces lie in the scene, the template stays hidden";
}

TEST_F(ResourceNode, TheHarvestersModifierScalesThePiecesRoundedUpOverTheWholeCall) {
    auto& prowess = scene.economy.Add<IdleFramework::StaticModifierController>("Prowess");
    prowess.SetModifier(1.5f);
    struct Case {
        int32_t hits;
        bool modified;
        size_t pieces;
    };
    // The pieces are hits x 1.5, rounded up once for the call: 1.5 gives 2, 3.0 gives 3 and 4.5
    // gives 5. Rounding each hit by itself would give 4 for two hits and 6 for three.
    const std::vector<Case> cases = {{1, true, 2}, {2, true, 3}, {3, true, 5}, {2, false, 2}};
    std::vector<ResourceController*> nodes;
    // One fresh node a case: on a shared one, earlier hits would leave too few and clamp the later
    // counts.
    for (size_t i = 0; i < cases.size(); ++i)
        nodes.push_back(&scene.AddNode({.hits = 3}));
    scene.Start();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::PrintToString(c.hits) + (c.modified ? " with the modifier" : " without"));
        NodeLog log(*nodes[i]);
        nodes[i]->Hit(c.hits, c.modified ? &prowess : nullptr, log.Collector());
        EXPECT_EQ(log.collected.size(), c.pieces);
    }
}

TEST_F(ResourceNode, XpComesOncePerCallThatAsksForIt) {
    ResourceController& node = scene.AddNode({.hits = 3});
    node.xpPerHit = 10.0f;
    scene.Start();
    const float start = scene.Xp();
    node.Hit(2, nullptr, {}, /*addXp=*/true);
    EXPECT_FLOAT_EQ(scene.Xp(), start + 10.0f) << "once for a call of two hits";
    node.Hit(1, nullptr, {}, /*addXp=*/false);
    EXPECT_FLOAT_EQ(scene.Xp(), start + 10.0f) << "a worker's hit grants none";
    // The hit without XP still counted: 3 - 2 - 1 = 0. The next call therefore meets a depleted
    // node.
    ASSERT_EQ(node.CurrentHits(), 0);
    node.Hit(1, nullptr, {}, /*addXp=*/true);
    EXPECT_FLOAT_EQ(scene.Xp(), start + 10.0f) << "a depleted node grants nothing";
}

// A count below 1 would raise the event and grant XP, and a negative one would lift the hits left above
// a fresh node's.
TEST_F(ResourceNode, HitsBelowOneAreNoHits) {
    ResourceController& node = scene.AddNode({.hits = 3});
    NodeLog log(node);
    scene.Start();
    const float start = scene.Xp();
    // The same node takes all three counts, so hits wrongly added or taken by one would still show
    // in the next round.
    for (int32_t hits : {0, -1, -100}) {
        SCOPED_TRACE(hits);
        node.Hit(hits, nullptr, log.Collector(), /*addXp=*/true);
        EXPECT_TRUE(log.hits.empty());
        EXPECT_FLOAT_EQ(scene.Xp(), start);
        EXPECT_EQ(node.CurrentHits(), 3);
        EXPECT_TRUE(log.collected.empty());
    }
}

TEST_F(ResourceNode, ANodeOfFewerThanOneHitTakesOneAndSaysSo) {
    // The capture must exist before AddNode(), because the warning comes while the hits are being
    // set and not at the start.
    engine::LogCapture captured;
    ResourceController& node = scene.AddNode({.hits = 0});
    EXPECT_EQ(node.Hits(), 1);
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Warning, "0 hits"));
    NodeLog log(node);
    scene.Start();
    node.Hit(1, nullptr, log.Collector());
    EXPECT_EQ(log.collected.size(), 1u);
    EXPECT_EQ(node.CurrentHits(), 0);
}

TEST_F(ResourceNode, ANodeAtOneHitLeftIsReplacedAfterQuietSecondsButNotWhileAnInteractionRuns) {
    ResourceController& node = scene.AddNode({.hits = 3, .respawnTime = 2.0f});
    NodeLog log(node);
    scene.Start();
    node.Hit(1);
    scene.Seconds(3.0f);
    // The 3 seconds are longer than the respawn time of 2, so a timer started by the first hit
    // would have run out by now.
    EXPECT_EQ(node.CurrentHits(), 2) << "two hits left wait for the next hit";

    node.Hit(1);
    // The second hit leaves one and starts the timer; the interaction has to stop it, or the node
    // would be replaced during the next 3 seconds.
    node.Interact();
    scene.Seconds(3.0f);
    EXPECT_EQ(node.CurrentHits(), 1) << "no replacement while the interaction runs";
    EXPECT_EQ(log.destroys, 0);

    node.EndInteraction();
    scene.Seconds(1.9f);
    EXPECT_EQ(node.CurrentHits(), 1) << "the timer starts again at the end";
    // 1.9 and 0.2 seconds add up to 2.1, just past the respawn time counted from the end of the
    // interaction.
    scene.Seconds(0.2f);
    EXPECT_EQ(node.CurrentHits(), 3);
    EXPECT_EQ(log.destroys, 1);
    // The first spawn is instant, while the replacement is not; the replaced visual also raises
    // onDestroy, though no hit depleted the node.
    EXPECT_EQ(log.spawns, (std::vector<bool>{true, false}));
    EXPECT_NE(node.SpawnedResource(), nullptr);
}

// A fresh node of one hit always has one hit left: every end of an interaction would start the timer,
// and the node would replace itself every respawnTime for ever (every frame at 0).
TEST_F(ResourceNode, ANodeOfOneHitNeverReplacesItself) {
    // With a respawn time of 0 a wrongly started timer would fire within the frames stepped below,
    // so the test needs no long wait.
    ResourceController& node = scene.AddNode({.hits = 1, .respawnTime = 0.0f});
    NodeLog log(node);
    scene.Start();
    for (int stay = 0; stay < 3; ++stay) {
        node.Interact();
        scene.Step(3);
        node.EndInteraction();
        scene.Step(3);
    }
    EXPECT_EQ(log.spawns, std::vector<bool>{true});
    EXPECT_EQ(log.destroys, 0);
}

// The broken-down visual follows the game speed; the new one grows after real seconds.
TEST(ResourceNodeRegrowth, TheDepletedVisualGoesInGameTimeAndTheNewOneGrowsAfterRealSeconds) {
    struct Case {
        float gameSpeed;
        float visualGoneBy;  // real seconds
    };
    // The broken-down visual stays for 2 game seconds: 2 real seconds at speed 1, but 0.2 at speed
    // 10. The regrowth takes 2 real seconds at both speeds. Each case builds its own scene, so no
    // speed or timer carries over.
    for (const Case& c : {Case{1.0f, 2.0f}, Case{10.0f, 0.2f}}) {
        SCOPED_TRACE(c.gameSpeed);
        NodeScene scene;
        ResourceController& node = scene.AddNode({.hits = 3, .respawnTime = 2.0f});
        scene.Start();
        scene.SetGameSpeed(c.gameSpeed);
        // Handles can still be asked about an object after it is destroyed, which a plain pointer
        // could not answer. They are taken before the hit because SpawnedResource() is null from
        // then on.
        const engine::Handle<engine::SceneObject> visual(node.SpawnedResource());
        const engine::Handle<engine::SceneObject> trunk(visual->GetChild(0)->FindChild("Trunk"));
        ASSERT_TRUE(trunk.IsAlive());

        node.Hit(3);
        // Checked with no frame in between: the obstacle must be gone when Hit() returns, while
        // the visual around it is still breaking down.
        EXPECT_FALSE(trunk.IsAlive()) << "the obstacle goes at once";
        EXPECT_TRUE(visual.IsAlive());
        scene.Seconds(c.visualGoneBy - 0.05f);
        EXPECT_TRUE(visual.IsAlive());
        EXPECT_EQ(node.SpawnedResource(), nullptr);
        scene.Seconds(0.1f);
        EXPECT_FALSE(visual.IsAlive());

        // Real time since the hit: the steps of visualGoneBy - 0.05 and 0.1 add up to visualGoneBy
        // + 0.05. At speed 10 that is 0.25, so 1.65 more seconds lead to 1.9, just before the
        // regrowth, and 0.2 more lead past it. At speed 1 it is 2.05 and the node has already
        // grown back, so the early check is skipped.
        const float elapsed = c.visualGoneBy + 0.05f;
        if (elapsed < 1.9f) {
            scene.Seconds(1.9f - elapsed);
            EXPECT_EQ(node.SpawnedResource(), nullptr) << "not grown back before 2 real seconds";
            EXPECT_EQ(node.CurrentHits(), 0);
            scene.Seconds(0.2f);
        }
        EXPECT_NE(node.SpawnedResource(), nullptr) << "grown back after 2 real seconds";
        EXPECT_EQ(node.CurrentHits(), 3);
    }
}

TEST_F(ResourceNode, WhileItRegrowsHitsAndRespawnsDoNothing) {
    ResourceController& node = scene.AddNode({.hits = 2, .respawnTime = 5.0f});
    NodeLog log(node);
    scene.Start();
    node.Hit(2, nullptr, {}, /*addXp=*/true);
    // Read after the depleting hit, which earned XP of its own; the calls below must add nothing
    // to it.
    const float xp = scene.Xp();
    ASSERT_EQ(log.destroys, 1);

    node.Hit(1, nullptr, log.Collector(), /*addXp=*/true);
    node.Respawn(true);
    // No frame is stepped in this test after the hit, so a second spawn could come only from these
    // calls, and both the instant and the growing form must be refused.
    node.Respawn(false);
    EXPECT_EQ(log.hits.size(), 1u);
    EXPECT_TRUE(log.collected.empty());
    EXPECT_FLOAT_EQ(scene.Xp(), xp);
    EXPECT_EQ(log.destroys, 1);
    EXPECT_EQ(log.spawns.size(), 1u);
}

TEST_F(ResourceNode, TheFirstSpawnIsInstantAndTheTemplateStaysHidden) {
    ResourceController& node = scene.AddNode({.hits = 3});
    NodeLog log(node);
    scene.Start();
    EXPECT_EQ(log.spawns, std::vector<bool>{true});
    ASSERT_NE(node.SpawnedResource(), nullptr);
    // The visual is a separate object under the node's content; the template it comes from stays
    // inactive and can serve the next spawn.
    EXPECT_EQ(node.SpawnedResource()->GetParent(), node.Content());
    EXPECT_TRUE(node.SpawnedResource()->IsActiveInHierarchy());
    EXPECT_FALSE(node.ResourceTemplate()->IsActiveSelf());
}

// A grove is one tile feature: its trees stand under it and read its state.
TEST_F(ResourceNode, ANodeIsUnlockedWhileTheFeatureItStandsInIsOpen) {
    engine::SceneObject& tileObject = scene.economy.Object("Tile");
    auto& tile = tileObject.AddComponent<TileController>();
    engine::SceneObject& grove = scene.economy.Object("Grove");
    auto& feature = grove.AddComponent<TileFeatureController>();
    feature.SetTile(&tile);
    feature.SetContent(&scene.economy.Object("Content", &grove));
    ResourceController& tree = scene.AddNode({.name = "Tree"});
    // The tree is not told its feature. Standing under the feature's content is the only link, and
    // Feature() has to find it from there.
    tree.GetObject().SetParent(feature.Content());
    ResourceController& elsewhere = scene.AddNode({.name = "Lone Tree"});
    scene.Start();

    EXPECT_EQ(tree.Feature(), &feature);
    // The tile was never unlocked, so it starts closed and the feature on it does too.
    EXPECT_FALSE(tree.Unlocked());
    EXPECT_EQ(elsewhere.Feature(), nullptr);
    EXPECT_TRUE(elsewhere.Unlocked()) << "a node on no feature stands on open land";
    tile.Unlock();
    // The unlock is given a frame to pass from the tile through the feature before the node is
    // asked again.
    scene.Step();
    EXPECT_TRUE(tree.Unlocked());
}

}  // namespace
}  // namespace crownfield
