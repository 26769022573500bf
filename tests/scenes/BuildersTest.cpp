/*
 * Checks the builders that turn level text into scene objects, from both sides. Faulty levels go
 * through the level loader alone and must give an exact list of errors, with the path of the
 * object or field at fault. Valid levels are loaded, registered as game scenes and built in an
 * engine, and the tests then measure the resulting objects. Both sides use the default kinds, so
 * the kinds are tested as they are registered there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/DefaultKinds.h"
#include "scenes/GameScenes.h"
#include "tiles/LandTile.h"
#include "content/LevelLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace crownfield {
namespace {

using ::testing::ElementsAreArray;

struct BuilderErrorCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores,
    // and must be unique in the list.
    const char* name;
    std::string level;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the type's namespace; without it, it would print the raw
// bytes of the struct.
void PrintTo(const BuilderErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class BuilderErrors : public ::testing::TestWithParam<BuilderErrorCase> {};

TEST_P(BuilderErrors, ReportExactlyTheseErrors) {
    KindRegistry kinds = DefaultKinds();
    LevelLoadResult result = LevelLoader(kinds).LoadText(GetParam().level);
    std::vector<std::string> lines;
    for (const LevelError& error : result.errors)
        lines.push_back(error.ToString());
    EXPECT_FALSE(result.Succeeded());
    // Compares the whole list in order, so an additional error or a changed order fails as well.
    EXPECT_THAT(lines, ElementsAreArray(GetParam().expected));
}

// The extra text goes in just before the closing brace, so it must bring its own leading comma:
// Tile("a", R"(, "height": 0)") gives a complete tile whose last field is the height.
std::string Tile(const std::string& id, const std::string& extra = "") {
    return R"({"kind": "landTile", "id": ")" + id + R"(", "position": [0, 0, 0], "color": "#7cb342")" +
           extra + "}";
}

// A missing field is reported at the path of its object, a bad value at the path of the field
// itself. In the neighbour case only "x" is an error, at index 3 because "d" is the fourth tile;
// its west neighbour "c" exists. The label case expects two errors from one object: the missing
// text must not stop the check of the alignment.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BuilderErrors,
    ::testing::Values(
        BuilderErrorCase{"TileNeighbourThatDoesNotExist",
                         "{\"tiles\": [" + Tile("a") + ", " + Tile("b") + ", " + Tile("c") + ", " +
                             Tile("d", R"(, "neighbours": {"west": "c", "east": "x"})") + "]}",
                         {"tiles[3].neighbours.east: no tile with id 'x'"}},
        BuilderErrorCase{"TileWithoutColour",
                         R"({"tiles": [{"kind": "landTile", "id": "a", "position": [0, 0, 0]}]})",
                         {"tiles[0]: missing field 'color'"}},
        BuilderErrorCase{"FlatTile",
                         "{\"tiles\": [" + Tile("a", R"(, "height": 0)") + "]}",
                         {"tiles[0].height: must be greater than 0"}},
        BuilderErrorCase{"CameraLookingAtItself",
                         R"({"camera": {"kind": "camera", "position": [1, 2, 3], "lookAt": [1, 2, 3]}})",
                         {"camera.lookAt: must differ from position"}},
        BuilderErrorCase{
            "CameraWithFarBeforeNear",
            R"({"camera": {"kind": "camera", "position": [0, 5, -5], "lookAt": [0, 0, 0], "nearClip": 2, "farClip": 1}})",
            {"camera.farClip: must be greater than nearClip"}},
        BuilderErrorCase{"RockOfUnknownShape",
                         R"({"decor": [{"kind": "rock", "position": [0, 0, 0], "shape": "cube"}]})",
                         {"decor[0].shape: expected one of 'sphere', 'box', got 'cube'"}},
        BuilderErrorCase{"TreeWithoutPosition",
                         R"({"decor": [{"kind": "tree", "height": 2}]})",
                         {"decor[0]: missing field 'position'"}},
        BuilderErrorCase{
            "LabelWithoutText",
            R"({"hud": {"kind": "canvas", "children": [{"kind": "label", "alignment": "middle"}]}})",
            {"hud.children[0]: missing field 'text'",
             "hud.children[0].alignment: expected one of 'upperLeft', 'upperCenter', 'upperRight', "
             "'middleLeft', 'middleCenter', 'middleRight', 'lowerLeft', 'lowerCenter', 'lowerRight', "
             "got 'middle'"}},
        BuilderErrorCase{"PanelWithShortSize",
                         R"({"hud": {"kind": "canvas", "children": [{"kind": "panel", "size": [10]}]}})",
                         {"hud.children[0].size: expected array of 2 numbers, got array of 1"}}),
    [](const ::testing::TestParamInfo<BuilderErrorCase>& info) { return std::string(info.param.name); });

class BuildersTest : public ::testing::Test {
protected:
    // A failed assertion in here leaves only this function, not the test that called it. The tests
    // therefore check the objects they look up for null before using them.
    void Build(const std::string& text) {
        KindRegistry kinds = DefaultKinds();
        LevelLoadResult result = LevelLoader(kinds).LoadText(text);
        ASSERT_TRUE(result.Succeeded()) << result.ErrorText();
        // The scenes must be registered before one of them can be loaded by its index.
        RegisterGameScenes(engine.GetWorld(), result.level);
        engine.GetWorld().Scenes().LoadScene(kGameSceneIndex);
    }
    engine::Engine engine;
};

TEST_F(BuildersTest, ATileHangsItsGroundBelowItsTopFace) {
    Build("{\"tiles\": [" + Tile("a", R"(, "size": 2, "height": 0.5)") + "]}");
    engine::SceneObject* tile = engine.GetWorld().FindObjectByName("Tile a");
    ASSERT_NE(tile, nullptr);
    // Moved after the build, so the checks also show that the ground follows its tile.
    tile->GetTransform().SetPosition({3, 1, 0});
    auto* ground = tile->GetComponentInChildren<engine::render::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    const auto& bounds = ground->GetMesh()->bounds;
    // Adds the mesh's own bounds to the world position, which is right only while the ground is
    // neither rotated nor scaled. With a height of 0.5 and the top face at y = 1, the centre has
    // to be at 0.75: 0.75 + 0.25 = 1.
    const engine::Vector3 centre = ground->GetTransform().GetPosition() + bounds.Center();
    EXPECT_NEAR(centre.y + bounds.Size().y * 0.5f, 1.0f, 1e-5f) << "top face at the tile's position";
    EXPECT_NEAR(bounds.Size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 0.5f, 1e-5f);
    // The colour comes from the Tile helper's "#7cb342": two hex digits per channel, divided by
    // 255, and full alpha because the text gives none.
    EXPECT_EQ(ground->GetColor(0), engine::Color(0x7c / 255.0f, 0xb3 / 255.0f, 0x42 / 255.0f, 1.0f));
}

TEST_F(BuildersTest, ATreeStandsOnTheGroundWithItsCrownAboveItsTrunk) {
    Build(R"({"decor": [{"kind": "tree", "position": [1, 0, 1], "height": 2, "crownColor": "#00ff00"}]})");
    engine::SceneObject* tree = engine.GetWorld().FindObjectByName("Tree");
    ASSERT_NE(tree, nullptr);
    engine::SceneObject* trunk = tree->FindChild("Trunk");
    engine::SceneObject* crown = tree->FindChild("Crown");
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(crown, nullptr);
    // Takes the mesh bounds without scale or rotation, as the tile test does, so it holds for
    // parts that have neither.
    auto bottom = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.min.y;
    };
    auto top = [](engine::SceneObject& part) {
        auto* renderer = part.GetComponent<engine::render::MeshRenderer>();
        return part.GetTransform().GetPosition().y + renderer->GetMesh()->bounds.max.y;
    };
    EXPECT_NEAR(bottom(*trunk), 0.0f, 1e-5f);
    // The height of 2 in the level covers the whole tree, from the ground to the top of the crown,
    // not the trunk alone.
    EXPECT_NEAR(top(*crown), 2.0f, 1e-5f);
    // Together with the next check this places the crown's lower end above the foot of the trunk
    // and no higher than its top; the two parts may overlap but not come apart.
    EXPECT_GT(bottom(*crown), bottom(*trunk));
    EXPECT_LE(bottom(*crown), top(*trunk)) << "no gap between trunk and crown";
    EXPECT_EQ(crown->GetComponent<engine::render::MeshRenderer>()->GetColor(0), engine::Color(0, 1, 0, 1));
}

TEST_F(BuildersTest, OnlyTheMainCameraIsTagged) {
    // The second camera leaves out "main" and must still be the main one, so the field defaults to
    // true. It is listed second so that simply taking the first camera would fail.
    Build(R"({"cameras": [{"kind": "camera", "position": [0, 5, -5], "lookAt": [0, 0, 0], "main": false},
                          {"kind": "camera", "position": [0, 9, -2], "lookAt": [0, 0, 0]}]})");
    engine::render::Camera* main = engine::render::Camera::Main(engine.GetWorld());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetTransform().GetPosition(), engine::Vector3(0, 9, -2));
}

}  // namespace
}  // namespace crownfield
