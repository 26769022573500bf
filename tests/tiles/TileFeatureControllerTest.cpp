/*
 * Checks that a feature shows its content only while the tiles it depends on are unlocked and
 * active, and its hint otherwise. A table of cases covers the single tile and the tile list, alone
 * and together. Separate tests follow a tile through unlocking and locking, leave out the content
 * or the tiles, and read the layer mask. The feature brings its objects up to date during a frame,
 * so the visibility checks come after a step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "support/FrameStepping.h"
#include "tiles/TileController.h"
#include "tiles/TileFeatureController.h"

namespace crownfield {
namespace {

// How one tile of a feature stands.
enum class TileState { Open, Locked, Inactive, Missing };

struct FeatureCase {
    // Also becomes the last part of the test's name, so it must be unique and hold only characters
    // that are valid there, with no spaces.
    const char* name;
    TileState tile;               // the feature's `tile` (Missing: not set)
    std::vector<TileState> list;  // the feature's `tiles` (Missing: an empty entry)
    bool shown;
};

// GoogleTest finds this overload by argument type and prints the case's name on a failure instead
// of its raw bytes. It has to stay in the namespace of FeatureCase.
void PrintTo(const FeatureCase& c, std::ostream* out) {
    *out << c.name;
}

class TileFeatureCases : public ::testing::TestWithParam<FeatureCase> {
protected:
    TileController* Tile(TileState state) {
        if (state == TileState::Missing)
            return nullptr;
        engine::SceneObject& object = engine.GetWorld().CreateObject("Tile");
        auto& tile = object.AddComponent<TileController>();
        // Open and Inactive both start unlocked, so in the Inactive case nothing but the object's
        // active flag can keep the content hidden.
        tile.SetStartState(state != TileState::Locked);
        if (state == TileState::Inactive)
            object.SetActive(false);
        return &tile;
    }

    engine::Engine engine;
};

TEST_P(TileFeatureCases, ShowTheContentOnlyWhileEveryTileIsOpen) {
    const FeatureCase& c = GetParam();
    engine::World& world = engine.GetWorld();
    engine::SceneObject& object = world.CreateObject("Feature");
    engine::SceneObject& content = world.CreateObject("Content", &object);
    engine::SceneObject& hint = world.CreateObject("Hint", &object);
    auto& feature = object.AddComponent<TileFeatureController>();
    feature.SetContent(&content);
    feature.SetHint(&hint);
    feature.SetTile(Tile(c.tile));
    // A null entry here counts as a tile that is not open, whereas a null `tile` above is passed
    // over when the list has tiles: ListAllOpen shows its content, ListWithAnEmptyEntry does not.
    for (TileState state : c.list)
        feature.AddTile(Tile(state));

    support::StepFrames(engine, 1);
    EXPECT_EQ(feature.Unlocked(), c.shown);
    EXPECT_EQ(content.IsActiveSelf(), c.shown);
    EXPECT_EQ(hint.IsActiveSelf(), !c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Features, TileFeatureCases,
    ::testing::Values(
        FeatureCase{"OpenTile", TileState::Open, {}, true},
        FeatureCase{"LockedTile", TileState::Locked, {}, false},
        FeatureCase{"UnlockedTileInactiveInTheScene", TileState::Inactive, {}, false},
        FeatureCase{"ListAllOpen", TileState::Missing, {TileState::Open, TileState::Open}, true},
        FeatureCase{"ListWithALockedTile", TileState::Missing, {TileState::Open, TileState::Locked}, false},
        FeatureCase{"ListWithAnEmptyEntry", TileState::Missing, {TileState::Open, TileState::Missing}, false},
        FeatureCase{"TileAndListAllOpen", TileState::Open, {TileState::Open}, true},
        FeatureCase{"TileOpenListLocked", TileState::Open, {TileState::Locked}, false},
        FeatureCase{"TileLockedListOpen", TileState::Locked, {TileState::Open}, false}),
    [](const ::testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.name); });

TEST(TileFeature, FollowsItsTileFrameByFrame) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    auto& tile = world.CreateObject("Tile").AddComponent<TileController>();
    engine::SceneObject& object = world.CreateObject("Feature");
    engine::SceneObject& content = world.CreateObject("Content", &object);
    auto& feature = object.AddComponent<TileFeatureController>();
    feature.SetContent(&content);
    feature.SetTile(&tile);
    support::StepFrames(engine, 1);
    // The tile was given no start state and begins locked, so the content, active when created,
    // has been switched off by the first frame.
    ASSERT_FALSE(content.IsActiveSelf());

    tile.Unlock();
    support::StepFrames(engine, 1);
    EXPECT_TRUE(feature.Unlocked());
    EXPECT_TRUE(content.IsActiveSelf());

    tile.SetUnlocked(false);
    support::StepFrames(engine, 1);
    EXPECT_FALSE(content.IsActiveSelf());
}

TEST(TileFeature, WithoutContentOrTilesItLeavesEverythingAsBuilt) {
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    auto& locked = world.CreateObject("Tile").AddComponent<TileController>();
    engine::SceneObject& content = world.CreateObject("Content");
    engine::SceneObject& hint = world.CreateObject("Hint");
    // The hint starts hidden and the content visible, the opposite of what a locked feature would
    // set. Any interference by either feature would therefore show up below.
    hint.SetActive(false);

    auto& withoutTiles = world.CreateObject("No Tiles").AddComponent<TileFeatureController>();
    withoutTiles.SetContent(&content);
    withoutTiles.SetHint(&hint);
    auto& withoutContent = world.CreateObject("No Content").AddComponent<TileFeatureController>();
    // A locked tile would normally bring up the hint; without content the feature must leave it
    // alone.
    withoutContent.SetTile(&locked);
    withoutContent.SetHint(&hint);
    support::StepFrames(engine, 1);

    EXPECT_TRUE(content.IsActiveSelf());
    EXPECT_FALSE(hint.IsActiveSelf());
    EXPECT_FALSE(withoutTiles.Unlocked());
    EXPECT_FALSE(withoutContent.Unlocked());
}

TEST(TileFeature, FindsItsTilesOnTheTileLayerUnlessToldOtherwise) {
    TileFeatureController feature;
    // A mask has one bit per layer, so layer n is 1 shifted left by n: layer 3 gives 8.
    EXPECT_EQ(feature.LayerMask().bits, 1u << engine::Layers::NameToLayer("Tile"));
    feature.SetLayerMask({1u << 3});
    EXPECT_EQ(feature.LayerMask().bits, 1u << 3);
}

}  // namespace
}  // namespace crownfield
