/*
 * Checks which colour a mesh slot ends up with when its material, the whole renderer and the
 * single slot can all set one, both as GetColor() reports it and as it reaches the draw list.
 * Nothing is rendered: BuildRenderFrame() turns the scene into lists of opaque and transparent
 * draws, and the tests inspect those. Two houses share both materials, so a material change must
 * show on both while an override stays on its own house. Slot 0 is the roof and slot 1 the walls
 * throughout.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrameBuilder.h"

namespace engine::render {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kGlow{0.2f, 0.2f, 0.0f, 1};

// Failures are reported at these lines rather than the caller's, which is why some callers add a
// SCOPED_TRACE.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// A house with two slots, roof and walls, whose materials other houses share.
class MaterialOverrideTest : public RenderTestScene {
protected:
    void SetUp() override {
        CreateCamera({0, 10, -10}, {0, 0, 0});
        roof->SetColor(Material::kEmissionColor, Color::Black());
        house.SetMaterials({roof, walls});
        neighbour.SetMaterials({roof, walls});
    }
    // Draws don't say which renderer they came from, so they are matched by the x offset in their
    // model matrix: 1 for the house, 5 for the neighbour. Opaque draws come before transparent
    // ones, so an index equals the slot only while both slots are in the same list and neither is
    // skipped.
    std::vector<RenderFrame::MeshDraw> DrawsOf(const MeshRenderer& renderer) {
        RenderFrame frame = BuildRenderFrame(world(), {640, 480}, nullptr);
        std::vector<RenderFrame::MeshDraw> draws;
        for (auto* list : {&frame.opaque, &frame.transparent})
            for (const auto& draw : *list)
                if (draw.model(0, 3) == renderer.GetTransform().GetPosition().x)
                    draws.push_back(draw);
        return draws;
    }

    std::shared_ptr<Material> roof = Material::Create("Roof", kRed);
    std::shared_ptr<Material> walls = Material::Create("Walls", Color::White());
    // Built before SetUp() runs, which works because the base class and its world exist by then.
    // The different x positions are what DrawsOf() tells the houses apart by.
    MeshRenderer& house =
        CreateObject("house", {1, 0, 0}).AddComponent<MeshRenderer>(MeshLibrary::Shared().Box());
    MeshRenderer& neighbour =
        CreateObject("neighbour", {5, 0, 0}).AddComponent<MeshRenderer>(MeshLibrary::Shared().Box());
};

TEST_F(MaterialOverrideTest, TwoOverridesOnOneSlotCoexistAndClearIndependently) {
    house.SetSlotColorOverride(0, Material::kColor, kBlue);
    house.SetSlotColorOverride(0, Material::kEmissionColor, kGlow);
    ExpectColor(house.GetColor(0), kBlue);
    ExpectColor(house.GetColor(0, Material::kEmissionColor), kGlow);

    // Overrides are kept by slot and property together; clearing one property must not drop the
    // whole slot's overrides.
    house.ClearSlotColorOverride(0, Material::kColor);
    ExpectColor(house.GetColor(0), kRed);
    {
        SCOPED_TRACE("the other override stays");
        ExpectColor(house.GetColor(0, Material::kEmissionColor), kGlow);
    }
}

TEST_F(MaterialOverrideTest, SlotOverrideBeatsRendererOverrideWhichBeatsTheMaterial) {
    house.SetColorOverride(Material::kColor, kGreen);
    house.SetSlotColorOverride(1, Material::kColor, kBlue);
    ExpectColor(house.GetColor(0), kGreen);
    ExpectColor(house.GetColor(1), kBlue);

    // Each clear uncovers the next layer for the walls: blue from the slot, then green from the
    // renderer, then the material's white.
    house.ClearSlotColorOverride(1, Material::kColor);
    ExpectColor(house.GetColor(1), kGreen);
    house.ClearColorOverride(Material::kColor);
    ExpectColor(house.GetColor(0), kRed);
    ExpectColor(house.GetColor(1), Color::White());
}

TEST_F(MaterialOverrideTest, OverridesStayOnTheirRendererAndOffTheSharedMaterial) {
    house.SetSlotColorOverride(0, Material::kColor, kBlue);
    ExpectColor(roof->GetColor(), kRed);
    ExpectColor(neighbour.GetColor(0), kRed);

    roof->SetColor(kGreen);
    {
        SCOPED_TRACE("material changes reach every user");
        ExpectColor(neighbour.GetColor(0), kGreen);
    }
    {
        SCOPED_TRACE("but not past an override");
        ExpectColor(house.GetColor(0), kBlue);
    }
}

TEST_F(MaterialOverrideTest, DrawsUseTheMergedColoursPerSlot) {
    house.SetSlotColorOverride(0, Material::kEmissionColor, kGlow);
    house.SetColorOverride(Material::kColor, kGreen);
    auto draws = DrawsOf(house);
    ASSERT_EQ(draws.size(), 2u) << "one draw per slot";
    // The colour comes from the renderer override and the emission from the slot override, so the
    // layers are merged property by property.
    ExpectColor(draws[0].color, kGreen);
    ExpectColor(draws[0].emission, kGlow);
    ExpectColor(draws[1].color, kGreen);
    // The walls' material never set an emission, so black is the default.
    ExpectColor(draws[1].emission, Color::Black());
}

// Materials made for other shaders name the property their colour is in; the draw and its opacity
// follow that property, and overrides of any other property do not show.
TEST_F(MaterialOverrideTest, ASlotIsDrawnWithTheColourPropertyItsMaterialNames) {
    // The roof has no value under this name yet, so its red has to carry over. The walls get
    // theirs before the switch, and that green must win over their old white.
    roof->SetColorProperty("_BaseColor");
    walls->SetColor("_GrassTint", kGreen);
    walls->SetColorProperty("_GrassTint");
    {
        SCOPED_TRACE("switching the property alone keeps the look; a property already set shows");
        auto draws = DrawsOf(house);
        ASSERT_EQ(draws.size(), 2u);
        ExpectColor(draws[0].color, kRed);
        ExpectColor(draws[1].color, kGreen);
    }
    house.SetSlotColorOverride(0, "_BaseColor", kBlue);
    // The walls are drawn with _GrassTint, so this override is stored but changes nothing on
    // screen.
    house.SetSlotColorOverride(1, Material::kColor, kRed);
    auto draws = DrawsOf(house);
    ASSERT_EQ(draws.size(), 2u);
    ExpectColor(draws[0].color, kBlue);
    {
        SCOPED_TRACE("an override of another property does not show");
        ExpectColor(draws[1].color, kGreen);
    }
    ExpectColor(DrawsOf(neighbour)[0].color, kRed);

    // Alpha 0 in the property being drawn removes the roof and leaves the walls.
    house.SetSlotColorOverride(0, "_BaseColor", Color{0, 0, 1, 0});
    EXPECT_EQ(DrawsOf(house).size(), 1u) << "the drawn property's alpha hides the slot";
}

TEST_F(MaterialOverrideTest, OpacityBelowOneDrawsBlendedAndZeroDrawsNothing) {
    // The walls' material is shared, so this fades the neighbour's walls too. With both slots of
    // the half-clear house that makes three transparent draws, and the house's walls get 0.5 · 0.5
    // = 0.25.
    walls->SetOpacity(0.5f);
    house.SetOpacity(0.5f);
    RenderFrame frame = BuildRenderFrame(world(), {640, 480}, nullptr);
    ASSERT_EQ(frame.opaque.size(), 1u) << "the neighbour's roof";
    ASSERT_EQ(frame.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(DrawsOf(house)[1].color.a, 0.25f) << "material × renderer opacity";

    // Only the roof goes; the walls still draw until the renderer's own opacity drops to 0.
    house.SetSlotColorOverride(0, Material::kColor, Color{1, 0, 0, 0});
    EXPECT_EQ(DrawsOf(house).size(), 1u) << "an invisible slot is skipped";
    house.SetOpacity(0.0f);
    EXPECT_TRUE(DrawsOf(house).empty());
}

TEST_F(MaterialOverrideTest, SlotsFindTheirMaterialByName) {
    // Gives the slot's index, or -1 when no material has that name.
    EXPECT_EQ(house.FindSlot("Walls"), 1);
    EXPECT_EQ(house.FindSlot("Chimney"), -1);
    // There are two slots, so 7 is past the end and has to give null.
    EXPECT_EQ(house.GetMaterial(7), nullptr);
}

}  // namespace
}  // namespace engine::render
