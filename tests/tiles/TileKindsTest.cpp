#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "tiles/TileKinds.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

KindRegistry TileKindsOnly() {
    KindRegistry kinds;
    tiles::RegisterKinds(kinds);
    return kinds;
}

using testing::LevelErrorCase;

class TileBuilderErrors : public ::testing::TestWithParam<LevelErrorCase> {};

TEST_P(TileBuilderErrors, ReportExactlyTheseErrors) {
    EXPECT_THAT(testing::LoadErrors(TileKindsOnly(), GetParam().level),
                ElementsAreArray(GetParam().expected));
}

std::string Tile(const std::string& id, const std::string& extra = "") {
    return R"({"kind": "landTile", "id": ")" + id + R"(", "position": [0, 0, 0], "color": "#7cb342")" +
           extra + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TileBuilderErrors,
    ::testing::Values(
        LevelErrorCase{"TileNeighbourThatDoesNotExist",
                       "{\"tiles\": [" + Tile("a") + ", " + Tile("b") + ", " + Tile("c") + ", " +
                           Tile("d", R"(, "neighbours": {"west": "c", "east": "x"})") + "]}",
                       {"tiles[3].neighbours.east: no tile with id 'x'"}},
        LevelErrorCase{"TileWithoutColour",
                       R"({"tiles": [{"kind": "landTile", "id": "a", "position": [0, 0, 0]}]})",
                       {"tiles[0]: missing field 'color'"}},
        LevelErrorCase{"FlatTile",
                       "{\"tiles\": [" + Tile("a", R"(, "height": 0)") + "]}",
                       {"tiles[0].height: must be greater than 0"}},
        LevelErrorCase{"RockOfUnknownShape",
                       R"({"decor": [{"kind": "rock", "position": [0, 0, 0], "shape": "cube"}]})",
                       {"decor[0].shape: expected one of 'sphere', 'box', got 'cube'"}},
        LevelErrorCase{"TreeWithoutPosition",
                       R"({"decor": [{"kind": "tree", "height": 2}]})",
                       {"decor[0]: missing field 'position'"}}),
    testing::LevelErrorCaseName);

class TileBuildersTest : public ::testing::Test {
protected:
    void Build(const std::string& text) { testing::BuildLevel(engine, kinds, text); }

    engine::Engine engine;
    KindRegistry kinds = TileKindsOnly();
};

TEST_F(TileBuildersTest, ATileHangsItsGroundBelowItsTopFace) {
    Build("{\"tiles\": [" + Tile("a", R"(, "size": 2, "height": 0.5, "unlocked": true)") + "]}");
    engine::SceneObject* tile = engine.GetWorld().FindObjectByName("Tile a");
    ASSERT_NE(tile, nullptr);
    tile->GetTransform().SetPosition({3, 1, 0});
    auto* ground = tile->GetComponentInChildren<engine::render::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    const auto& bounds = ground->GetMesh()->bounds;
    const engine::Vector3 centre = ground->GetTransform().GetPosition() + bounds.Center();
    EXPECT_NEAR(centre.y + bounds.Size().y * 0.5f, 1.0f, 1e-5f) << "top face at the tile's position";
    EXPECT_NEAR(bounds.Size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.5f, 1e-5f);
    EXPECT_EQ(ground->GetColor(0), engine::Color(0x7c / 255.0f, 0xb3 / 255.0f, 0x42 / 255.0f, 1.0f));
}
TEST_F(TileBuildersTest, ATreeStandsOnTheGroundWithItsCrownAboveItsTrunk) {
    Build(R"({"decor": [{"kind": "tree", "position": [1, 0, 1], "height": 2, "crownColor": "#00ff00"}]})");
    engine::SceneObject* tree = engine.GetWorld().FindObjectByName("Tree");
    ASSERT_NE(tree, nullptr);
    engine::SceneObject* trunk = tree->FindChild("Trunk");
    engine::SceneObject* crown = tree->FindChild("Crown");
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(crown, nullptr);
    auto bottom = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.min.y;
    };
    auto top = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.max.y;
    };
    EXPECT_NEAR(bottom(*trunk), 0.0f, 1e-5f);
    EXPECT_NEAR(top(*crown), 2.0f, 1e-5f);
    EXPECT_GT(bottom(*crown), bottom(*trunk));
    EXPECT_LE(bottom(*crown), top(*trunk)) << "no gap between trunk and crown";
    EXPECT_EQ(crown->GetComponent<engine::render::MeshRenderer>()->GetColor(0), engine::Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace crownfield
