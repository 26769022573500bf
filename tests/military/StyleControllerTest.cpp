/*
 * Checks how a StyleController paints the renderers handed to it: at once, in a timed blend and
 * after a restart. A StyledObject is built under the scene's root before Start(), wears the red
 * style, and reads colours back slot by slot, so the tests compare what the renderers hold and not
 * only what the controller reports. The two styles are shared constants, which lets a test compare
 * a controller's style by pointer. The restart test runs two scenes on one data folder, one after
 * the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SavedScene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "military/StyleController.h"

namespace crownfield {
namespace {

using engine::Color;
using engine::render::Material;
using engine::render::MeshRenderer;
using engine::testing::ScopedDataFolder;
using testing::SavedScene;

constexpr float kTolerance = 1e-4f;

std::shared_ptr<StyleData> Style(Color main, Color secondary, Color grass) {
    auto style = std::make_shared<StyleData>();
    style->mainColor = main;
    style->secondaryColor = secondary;
    style->grassColor = grass;
    return style;
}

const std::shared_ptr<StyleData> kRed =
    Style({0.8f, 0.1f, 0.1f, 1}, {0.5f, 0.0f, 0.0f, 1}, {0.6f, 0.5f, 0.2f, 1});
const std::shared_ptr<StyleData> kBlue =
    Style({0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.9f, 1.0f, 1}, {0.3f, 0.7f, 0.3f, 1});

// Alpha is not compared; both styles and Between() use 1 for it.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance);
    EXPECT_NEAR(actual.g, expected.g, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
}

// The colour expected at fraction `t` of a blend. For the red channel going from 0.8 to 0.2 with t
// = 0.25 it gives 0.8 - 0.6 * 0.25 = 0.65.
Color Between(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1.0f};
}

// A styled object: a figure whose coat has the slots "Main_Color", "Clothes 1" and "Main_Color", a
// banner of another material, and a patch of grass.
class StyledObject {
public:
    // The saved id links the object to its record, so a restarted scene has to pass the same id to
    // get the same state back.
    explicit StyledObject(SavedScene& scene, const std::string& savedId = "house:h") {
        engine::SceneObject& object = scene.SavedObject("House", savedId);
        const auto mesh = engine::render::MeshLibrary::Shared().Box();
        coat = &scene.Object("Coat", &object).AddComponent<MeshRenderer>(mesh);
        coat->SetMaterials(
            {Material::Create("Main_Color"), Material::Create("Clothes 1"), Material::Create("Main_Color")});
        banner = &scene.Object("Banner", &object).AddComponent<MeshRenderer>(mesh, Material::Create("Wood"));
        grass = &scene.Object("Grass", &object).AddComponent<MeshRenderer>(mesh, Material::Create("Grass"));
        style = &object.AddComponent<StyleController>();
        style->SetStyleData(kRed);
        // The coat and the banner stand in both lists, so being listed is not enough to be
        // painted: the material in each slot has to decide.
        style->SetMainColorRenderers({coat, banner});
        style->SetSecondaryColorRenderers({coat, banner});
        style->SetGrassColorRenderers({grass});
    }

    Color Main(size_t slot = 0) const { return coat->GetColor(slot, StyleController::MAIN_COLOR_PROPERTY); }
    // Slot 1 holds the one "Clothes 1" material, the only slot of the coat that the secondary
    // group paints.
    Color Secondary() const { return coat->GetColor(1, StyleController::SECONDARY_COLOR_PROPERTY); }
    Color Grass() const { return grass->GetColor(0, StyleController::GRASS_COLOR_PROPERTY); }

    MeshRenderer* coat = nullptr;
    MeshRenderer* banner = nullptr;
    MeshRenderer* grass = nullptr;
    StyleController* style = nullptr;
};

class StyleControllerTest : public ::testing::Test {
protected:
    // The order of these members matters: the scene serves its files from `data` and the house is
    // built inside the scene, so each must outlive the one below it.
    ScopedDataFolder data;
    SavedScene scene{data};
    StyledObject house{scene};
};

TEST_F(StyleControllerTest, EachGroupPaintsItsMaterialsSlotsAndLeavesOtherMaterialsAlone) {
    scene.Start();
    house.style->Apply(kBlue);
    ExpectColor(house.Main(0), kBlue->mainColor);
    ExpectColor(house.Main(2), kBlue->mainColor);
    ExpectColor(house.Secondary(), kBlue->secondaryColor);
    ExpectColor(house.Grass(), kBlue->grassColor);
    {
        SCOPED_TRACE("the slot of the other group keeps its own colour");
        // Slot 1 is read through the main property here; the main colour would show up if the main
        // group had painted every slot of the coat.
        ExpectColor(house.Main(1), kBlue->secondaryColor);
    }
    // The banner was handed to both groups, but its "Wood" material belongs to neither, so neither
    // colour may reach it.
    EXPECT_FALSE(house.banner->GetColor(0, StyleController::MAIN_COLOR_PROPERTY) == kBlue->mainColor);
    EXPECT_FALSE(house.banner->GetColor(0, StyleController::SECONDARY_COLOR_PROPERTY) ==
                 kBlue->secondaryColor);
    EXPECT_EQ(house.style->GetStyleData(), kBlue);
}

// Half-way through a one-second blend a quadratic ease-in has gone a quarter of the way; each group
// blends from its own old colour, and an Apply meanwhile ends the blend.
TEST_F(StyleControllerTest, ABlendEasesInEachGroupFromItsOldColourAndReportsTheNewStyleAtOnce) {
    scene.Start();
    house.style->Apply(kRed);
    house.style->TransitionTo(kBlue, 1.0f);
    EXPECT_EQ(house.style->GetStyleData(), kBlue);
    scene.StepSeconds(0.5f);
    // Half of the second has passed, and 0.5 * 0.5 = 0.25 is the eased fraction; a linear blend
    // would stand at 0.5 and fail here.
    ExpectColor(house.Main(), Between(kRed->mainColor, kBlue->mainColor, 0.25f));
    ExpectColor(house.Secondary(), Between(kRed->secondaryColor, kBlue->secondaryColor, 0.25f));
    ExpectColor(house.Grass(), Between(kRed->grassColor, kBlue->grassColor, 0.25f));
    // This brings the total to 1.1 seconds, past the end of the blend, so the colour must rest on
    // the target and not overshoot it.
    scene.StepSeconds(0.6f);
    ExpectColor(house.Main(), kBlue->mainColor);

    house.style->TransitionTo(kRed, 1.0f);
    scene.StepSeconds(0.3f);
    house.style->Apply(kBlue);
    // Long enough for the interrupted blend to have reached red, had Apply() left it running.
    scene.StepSeconds(1.0f);
    ExpectColor(house.Main(), kBlue->mainColor);
}

TEST_F(StyleControllerTest, OnlyAChangedCaptureMarksTheSave) {
    scene.Start();
    auto* entity = house.style->GetObject().GetComponent<SavedEntityImplementation>();
    // Clears whatever the start left behind, so that a mark seen below can only come from
    // SetCaptured().
    entity->SetDirty(false);
    house.style->SetCaptured(false);
    EXPECT_FALSE(entity->IsDirty());
    house.style->SetCaptured(true);
    EXPECT_TRUE(entity->IsDirty());
}

TEST(StyleRestart, ACapturedObjectShowsTheMainStyleAtOnceAndAnotherItsOwn) {
    ScopedDataFolder data;
    {
        // The inner block destroys the first scene before the second one opens the same folder.
        SavedScene first(data);
        StyledObject captured(first, "house:captured");
        StyledObject free(first, "house:free");
        first.Start();
        captured.style->SetCaptured(true);
    }
    SavedScene second(data);
    // Set before Start(), because the load in the first frame is where a captured object takes the
    // main style. No further frame runs before the colours are checked.
    second.game->SetMainStyle(kBlue);
    StyledObject captured(second, "house:captured");
    StyledObject free(second, "house:free");
    second.Start();
    EXPECT_TRUE(captured.style->Captured());
    ExpectColor(captured.Main(), kBlue->mainColor);
    ExpectColor(captured.Grass(), kBlue->grassColor);
    EXPECT_FALSE(free.style->Captured());
    ExpectColor(free.Main(), kRed->mainColor);
}

}  // namespace
}  // namespace crownfield
