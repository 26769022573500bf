/*
 * Checks how the visual controllers of resource nodes react to hits, to a chosen variant and to
 * growing back. Each test builds its own NodeScene, adds a node, attaches a controller and gives
 * it the template and the variant name before scene.Start(), then hits the node and looks at the
 * spawned visual as time passes. Four of the tests run over one table of kinds, whose flags pick
 * the expected result; the other three use the tree alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NodeScene.h"
#include "engine/core/Handle.h"
#include "engine/platform/LogCapture.h"
#include "resources/nodes/FoodResourceController.h"
#include "resources/nodes/MineResourceController.h"
#include "resources/nodes/ResourceController.h"
#include "resources/nodes/TreeResourceController.h"
#include "resources/nodes/WoodResourceController.h"

namespace crownfield {
namespace {

using testing::NodeScene;
using testing::NodeSetup;

using AddLooks = std::function<ResourceVisualController&(engine::SceneObject&)>;

// Hides the concrete component type behind the base class, so that one table column can hold a
// factory for each kind.
template <class Looks>
AddLooks Add() {
    return [](engine::SceneObject& node) -> ResourceVisualController& { return node.AddComponent<Looks>(); };
}

struct Kind {
    const char* name;
    AddLooks add;
    // Whether a hit tilts the whole visual for a moment.
    bool shakes;
    // True: pieces go from the highest down and drop under an enabled physics body. False: they go
    // in the order of the field and shrink where they stand. The regrowth test also uses it to
    // tell which transform grows.
    bool piecesFall;
    // The names of the pieces left after the first of three hits on a node of seven pieces (Piece 0
    // lowest, Piece 6 highest).
    std::vector<std::string> leftAfterFirstHit;
};

// Seven pieces over three hits shed three at a time, so Pieces 6, 5 and 4 go first and these four
// wait, the next to go in front.
const std::vector<std::string> kLowestFourTopDown = {"Piece 3", "Piece 2", "Piece 1", "Piece 0"};
// The first hit took Pieces 0, 1 and 2 from the front; the rest keep their order.
const std::vector<std::string> kLastFour = {"Piece 3", "Piece 4", "Piece 5", "Piece 6"};

// Copies the two lists above while it is initialized, so it has to stay below them.
const std::vector<Kind> kKinds = {
    {"tree", Add<TreeResourceController>(), true, true, kLowestFourTopDown},
    {"wood", Add<WoodResourceController>(), false, true, kLowestFourTopDown},
    {"mine", Add<MineResourceController>(), false, true, kLowestFourTopDown},
    {"food", Add<FoodResourceController>(), true, false, kLastFour},
};

std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::SceneObject* object : objects)
        names.push_back(object->GetName());
    return names;
}

// Zero for an unrotated object, whatever the axis of a turn. It is a measure and not an angle: a
// turn of 0.1 radians about one axis gives about 0.05.
float Rotation(const engine::SceneObject& object) {
    const engine::Quaternion rotation = object.GetTransform().GetLocalRotation();
    return std::abs(rotation.x) + std::abs(rotation.y) + std::abs(rotation.z);
}

// The looks of the given kind on a node built by the scene, keeping its variant "Pine".
ResourceVisualController& Looks(ResourceController& node, const AddLooks& add) {
    // Content and variant are set here, and each caller does this before scene.Start().
    ResourceVisualController& looks = add(node.GetObject());
    looks.SetContent(node.ResourceTemplate());
    looks.SetVariant("Pine");
    return looks;
}

// The piece the first hit sheds: the highest where the highest go first, else the first in the field.
std::string FirstShed(const Kind& kind, int pieces) {
    // The path leads through the kept variant, which is a child of the visual: of seven pieces
    // "Pine/Piece 6" falls first, while the field starts with "Pine/Piece 0".
    return "Pine/Piece " + std::to_string(kind.piecesFall ? pieces - 1 : 0);
}

TEST(ResourceLooks, SevenPiecesAndThreeHitsShedThreeThreeAndOne) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        NodeScene scene;
        ResourceController& node = scene.AddNode({.hits = 3, .fragments = 7});
        ResourceVisualController& looks = Looks(node, kind.add);
        scene.Start();
        const engine::SceneObject& visual = *node.SpawnedResource();

        node.Hit(1);
        // 7 / 3 is rounded up, which leaves 4, 1 and 0 pieces after the hits. Rounded down to 2,
        // one piece would outlive the last hit.
        EXPECT_EQ(looks.PiecesPerHit(), 3);
        EXPECT_EQ(Names(looks.Pieces()), kind.leftAfterFirstHit);
        // A shed piece is no longer listed in Pieces(), yet it still hangs under the visual and
        // can be found by name.
        const engine::SceneObject* shed = visual.FindChild(FirstShed(kind, 7));
        ASSERT_NE(shed, nullptr);
        // A missing body and a disabled one both count as not falling.
        const auto* body = shed->GetComponent<engine::physics::Body>();
        EXPECT_EQ(body != nullptr && body->IsEnabled(), kind.piecesFall) << "a shed piece falls or stays";
        // Piece 3 remains after the first hit in either order, so one name serves all kinds.
        const auto* waiting = visual.FindChild("Pine/Piece 3")->GetComponent<engine::physics::Body>();
        EXPECT_FALSE(waiting != nullptr && waiting->IsEnabled()) << "a piece not shed is held still";

        node.Hit(1);
        EXPECT_EQ(looks.Pieces().size(), 1u);
        // Only one piece is left for this hit, fewer than the usual three.
        node.Hit(1);
        EXPECT_TRUE(looks.Pieces().empty());
    }
}

TEST(ResourceLooks, OneCallOfAsManyHitsAsTheNodeHasOrMoreShedsEveryPiece) {
    // Exactly the hits the node has, then more than it has: the surplus must not reach past the
    // last piece.
    for (int32_t hits : {3, 5}) {
        SCOPED_TRACE(hits);
        NodeScene scene;
        ResourceController& node = scene.AddNode({.hits = 3, .fragments = 7});
        auto& tree = node.GetObject().AddComponent<TreeResourceController>();
        tree.SetContent(node.ResourceTemplate());
        tree.SetVariant("Pine");
        scene.Start();
        node.Hit(hits);
        // The share comes from the node's three hits, not from the number passed in this call.
        EXPECT_EQ(tree.FragmentsPerHit(), 3);
        EXPECT_TRUE(tree.Fragments().empty());
    }
}

TEST(ResourceLooks, AShedPieceFallsOrShrinksInPlaceAndIsGoneAFewSecondsLater) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        NodeScene scene;
        // Three pieces over three hits make one piece a hit, so FirstShed names the only piece
        // that goes.
        ResourceController& node = scene.AddNode({.hits = 3, .fragments = 3, .respawnTime = 10.0f});
        Looks(node, kind.add);
        scene.Start();
        // The piece is destroyed during the test. A handle can still be asked whether it is alive,
        // which a plain pointer could not answer.
        const engine::Handle<engine::SceneObject> piece(
            node.SpawnedResource()->FindChild(FirstShed(kind, 3)));
        const float height = piece->GetTransform().GetPosition().y;
        node.Hit(1);

        scene.Seconds(0.6f);
        const float scale = piece->GetTransform().GetLocalScale().x;
        if (kind.piecesFall) {
            EXPECT_FLOAT_EQ(scale, 1.0f) << "it falls first";
            EXPECT_LT(piece->GetTransform().GetPosition().y, height - 0.5f);
        } else {
            EXPECT_LT(scale, 1.0f) << "it shrinks at once";
            EXPECT_NEAR(piece->GetTransform().GetPosition().y, height, 1e-4f) << "where it stands";
        }
        // Now 1.7 seconds after the hit: the piece has shrunk to nothing but still exists. By 2.8
        // seconds it must be gone.
        scene.Seconds(1.1f);
        ASSERT_TRUE(piece.IsAlive());
        EXPECT_FLOAT_EQ(piece->GetTransform().GetLocalScale().x, 0.0f);
        scene.Seconds(1.1f);
        EXPECT_FALSE(piece.IsAlive());
    }
}

TEST(ResourceLooks, HitsShakeTreesAndFieldsOnlyAndThrowThePiecesUp) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        NodeScene scene;
        // No fragments are asked for, so the hit has nothing to shed. The height of 0.5 tells the
        // node's own ground apart from a ground at zero.
        ResourceController& node = scene.AddNode({.position = {4.0f, 0.5f, 0.0f}, .hits = 3});
        ResourceVisualController& looks = Looks(node, kind.add);
        std::vector<CollectibleController*> thrown;
        scene.Start();
        const engine::SceneObject& visual = *node.SpawnedResource();

        node.Hit(1, nullptr, [&thrown](CollectibleController& piece) { thrown.push_back(&piece); });
        EXPECT_EQ(looks.PiecesPerHit(), 0) << "a node without pieces sheds nothing";
        ASSERT_EQ(thrown.size(), 1u);
        const engine::Vector3 start = thrown[0]->GetTransform().GetPosition();
        // The centre is the node's position raised by one: 0.5 + 1 = 1.5. The scatter may move the
        // start at most one unit from there.
        EXPECT_LE(engine::Vector3::Distance(start, {4.0f, 1.5f, 0.0f}), 1.0f) << "a unit up, scattered";
        const auto* body = thrown[0]->GetObject().GetComponent<engine::physics::Body>();
        EXPECT_FLOAT_EQ(body->GetVelocity().y, 10.0f);
        EXPECT_FLOAT_EQ(body->GetGroundHeight(), 0.5f) << "it lands where the node stands";

        scene.Seconds(0.1f);
        // Compared with the flag, so a kind that should stand still fails if it moves, and the
        // other way round.
        EXPECT_EQ(Rotation(visual) > 1e-3f, kind.shakes);
        EXPECT_GT(thrown[0]->GetTransform().GetPosition().y, start.y) << "on its way up";
        // 0.4 seconds after the hit the shake has to be over.
        scene.Seconds(0.3f);
        EXPECT_LT(Rotation(visual), 1e-4f) << "the shake comes back to rest";
    }
}

TEST(ResourceLooks, TheNamedVariantIsKeptOnceAndTheOthersGo) {
    // The variants in template order, the name asked for, the name expected to remain, and whether
    // a warning is due.
    struct Case {
        std::vector<std::string> variants;
        std::string keep;
        std::string kept;
        bool warned;
    };
    // An unknown name falls back to the first variant with a warning, as "Elm" does to "Pine". An
    // empty name takes the first one silently.
    const std::vector<Case> cases = {
        {{"Pine", "Oak", "Birch"}, "Oak", "Oak", false},
        // Two of the same name: the first stays and so does nothing else.
        {{"Pine", "Oak", "Oak", "Birch"}, "Oak", "Oak", false},
        {{"Oak", "Oak"}, "Oak", "Oak", false},
        {{"Pine", "Oak"}, "Elm", "Pine", true},
        {{"Pine"}, "", "Pine", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep + " of " + ::testing::PrintToString(c.variants));
        engine::LogCapture captured;
        NodeScene scene;
        ResourceController& node = scene.AddNode({.variants = c.variants, .fragments = 2});
        // Taken before Start, while all variants are still there.
        const engine::Handle<engine::SceneObject> firstOfName(node.ResourceTemplate()->FindChild(c.kept));
        auto& tree = node.GetObject().AddComponent<TreeResourceController>();
        tree.SetContent(node.ResourceTemplate());
        tree.SetVariant(c.keep);
        scene.Start();
        // The template itself loses the other variants, not just the visual spawned from it.
        ASSERT_EQ(node.ResourceTemplate()->GetChildCount(), 1u);
        // Compares the object and not its name, since the second "Oak" would pass by name.
        EXPECT_EQ(node.ResourceTemplate()->GetChild(0), firstOfName.Get());
        ASSERT_EQ(node.SpawnedResource()->GetChildCount(), 1u);
        EXPECT_EQ(node.SpawnedResource()->GetChild(0)->GetName(), c.kept);
        EXPECT_EQ(captured.Contains(engine::LogLevel::Warning, "no variant"), c.warned);
    }
}

TEST(ResourceLooks, TheFirstVisualStandsAtOnceAndOneGrowingBackSpringsIn) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        NodeScene scene;
        // A single hit uses the node up, and it grows back after a second.
        ResourceController& node = scene.AddNode({.hits = 1, .fragments = 2, .respawnTime = 1.0f});
        Looks(node, kind.add);
        scene.Start();
        EXPECT_FLOAT_EQ(node.SpawnedResource()->GetTransform().GetLocalScale().x, 1.0f);

        node.Hit(1);
        int frames = 0;
        // Waits for the new visual, for at most 120 steps, so a node that never grows back fails
        // the test instead of hanging it.
        while (node.SpawnedResource() == nullptr && frames++ < 120)
            scene.Step();
        ASSERT_NE(node.SpawnedResource(), nullptr);
        // Both transforms are fetched only now, because they must belong to the visual that grew
        // back.
        engine::Transform& whole = node.SpawnedResource()->GetTransform();
        engine::Transform& plant = node.SpawnedResource()->FindChild("Pine/Piece 1")->GetTransform();
        // The crop field's plants grow in one by one; the other kinds grow as a whole.
        engine::Transform& growing = kind.piecesFall ? whole : plant;
        // The transform that takes no part in the growth must keep its full scale.
        engine::Transform& standing = kind.piecesFall ? plant : whole;
        EXPECT_LT(growing.GetLocalScale().x, 0.05f);
        scene.Seconds(0.6f);
        // The spring overshoots to about 1.3 before it settles at 1, which is checked 0.3 seconds
        // later.
        EXPECT_NEAR(growing.GetLocalScale().x, 1.3f, 0.05f);
        EXPECT_FLOAT_EQ(standing.GetLocalScale().x, 1.0f);
        scene.Seconds(0.3f);
        EXPECT_NEAR(growing.GetLocalScale().x, 1.0f, 1e-2f);
    }
}

TEST(ResourceLooks, AHitShowsTheHitEffectTwoUnitsAboveTheNode) {
    NodeScene scene;
    ResourceController& node = scene.AddNode({.position = {2.0f, 0.0f, 3.0f}});
    auto& tree = node.GetObject().AddComponent<TreeResourceController>();
    tree.SetContent(node.ResourceTemplate());
    tree.SetVariant("Pine");
    engine::SceneObject& effect = scene.economy.Object("Hit Effect", &node.GetObject());
    // The effect under the node is switched off and serves as the pattern; what a hit shows must
    // be active.
    effect.SetActive(false);
    tree.SetHitFx(&effect);
    scene.Start();
    node.Hit(1);
    node.Hit(1);
    size_t shown = 0;
    // Looks at root objects only, so the pattern under the node is not counted. Two hits must
    // leave two effects, each at the node's (2, 0, 3) raised by two.
    for (const engine::SceneObject* root : effect.GetScene()->GetRootObjects()) {
        if (root->GetName() != "Hit Effect")
            continue;
        ++shown;
        EXPECT_TRUE(root->IsActiveInHierarchy());
        EXPECT_LT(engine::Vector3::Distance(root->GetTransform().GetPosition(), {2.0f, 2.0f, 3.0f}), 1e-5f);
    }
    EXPECT_EQ(shown, 2u);
}

}  // namespace
}  // namespace crownfield
