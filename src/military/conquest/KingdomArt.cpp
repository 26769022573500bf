/*
 * Assembles the conquest's scenery from primitive meshes, each placed by its centre above an
 * origin on the ground. Parts of a fixed colour are simply added; parts in the kingdom's colours
 * start white and also go into the caller's Styled lists, which AddTo hands to one
 * StyleController. A caller therefore adds all its shapes first and calls AddTo last, since a part
 * collected later would miss its material name and its place in the controller.
 */
#include "military/conquest/KingdomArt.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "military/StyleController.h"

namespace crownfield {

namespace {

constexpr engine::Color kPoleWood{0.55f, 0.40f, 0.26f, 1.0f};
constexpr engine::Color kDarkWood{0.38f, 0.27f, 0.17f, 1.0f};
constexpr engine::Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
constexpr engine::Color kStone{0.74f, 0.72f, 0.67f, 1.0f};
constexpr engine::Color kDarkStone{0.52f, 0.50f, 0.47f, 1.0f};
// Styled parts are drawn in their style's colours; white until the style is applied.
constexpr engine::Color kUnstyled = engine::Color::White();

// MarkNamed picks names 1 and 2 by their index, so the order here must stay that of the Mark enum.
constexpr std::array<std::string_view, 3> kMarkNames{"pennant", "tower", "tent"};

engine::render::MeshLibrary& Meshes() {
    return engine::render::MeshLibrary::Shared();
}

engine::render::MeshRenderer& Add(LevelBuildContext& context, engine::SceneObject& parent,
                                  const PrimitivePart& part) {
    return part.AddTo(parent, context);
}

// Replaces the part's whole local rotation, so a tilt set earlier would be lost.
void Turn(engine::render::MeshRenderer& part, float degreesAboutY) {
    part.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, degreesAboutY, 0.0f));
}

void Name(const std::vector<engine::render::MeshRenderer*>& parts, std::string_view material,
          std::string_view property) {
    for (engine::render::MeshRenderer* part : parts) {
        part->GetMaterial()->SetName(std::string(material));
        part->GetMaterial()->SetColorProperty(std::string(property));
    }
}

// The heights fit together: the banner, 2.2 tall around 3.65, ends at 4.75, just where the
// underside of the arm is (4.8 - 0.05).
void Pennant(LevelBuildContext& context, engine::SceneObject& parent, KingdomArt::Styled& styled) {
    Add(context, parent, {"Base", Meshes().Cylinder(0.45f, 0.3f, 8), kDarkStone, {0.0f, 0.15f, 0.0f}});
    Add(context, parent, {"Pole", Meshes().Cylinder(0.12f, 5.0f, 6), kPoleWood, {0.0f, 2.5f, 0.0f}});
    Add(context, parent, {"Arm", Meshes().Box({1.3f, 0.1f, 0.1f}), kPoleWood, {0.6f, 4.8f, 0.0f}});
    styled.main.push_back(
        &Add(context, parent, {"Banner", Meshes().Box({1.0f, 2.2f, 0.08f}), kUnstyled, {0.7f, 3.65f, 0.0f}}));
    // Slightly wider and thicker than the banner, so the trim stands 0.01 proud of it front and
    // back instead of sharing its surface.
    styled.secondary.push_back(
        &Add(context, parent, {"Trim", Meshes().Box({1.04f, 0.28f, 0.1f}), kUnstyled, {0.7f, 2.6f, 0.0f}}));
}

// The legs end at 4.2, in the middle of the platform's thickness, and the rail's top at 5.0 meets
// the foot of the roof (5.9 - 0.9).
void Tower(LevelBuildContext& context, engine::SceneObject& parent, KingdomArt::Styled& styled) {
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            Add(context, parent, {"Leg", Meshes().Box({0.3f, 4.2f, 0.3f}), kDarkWood, {x, 2.1f, z}});
    Add(context, parent, {"Platform", Meshes().Box({2.8f, 0.25f, 2.8f}), kPoleWood, {0.0f, 4.2f, 0.0f}});
    Add(context, parent, {"Rail", Meshes().Box({2.8f, 0.7f, 0.12f}), kPoleWood, {0.0f, 4.65f, -1.35f}});
    engine::render::MeshRenderer& roof =
        Add(context, parent, {"Roof", Meshes().Cone(2.2f, 1.8f, 4), kUnstyled, {0.0f, 5.9f, 0.0f}});
    // A cone of four segments is a square pyramid with sides of about 2.2 * 1.414 = 3.1, a little
    // over the platform's 2.8; the turn puts its corners where the middles of its sides were.
    Turn(roof, 45.0f);
    styled.main.push_back(&roof);
    styled.secondary.push_back(
        &Add(context, parent, {"Banner", Meshes().Box({0.9f, 1.2f, 0.08f}), kUnstyled, {0.0f, 3.4f, -1.2f}}));
}

// The canvas reaches from the ground to 2.6, and the pole starts at 2.5, so its foot is hidden in
// the tip.
void Tent(LevelBuildContext& context, engine::SceneObject& parent, KingdomArt::Styled& styled) {
    styled.main.push_back(
        &Add(context, parent, {"Canvas", Meshes().Cone(1.9f, 2.6f, 6), kUnstyled, {0.0f, 1.3f, 0.0f}}));
    styled.secondary.push_back(
        &Add(context, parent, {"Door", Meshes().Box({0.8f, 1.3f, 0.1f}), kUnstyled, {0.0f, 0.65f, -1.55f}}));
    Add(context, parent, {"Pole", Meshes().Cylinder(0.07f, 0.8f, 5), kPoleWood, {0.0f, 2.9f, 0.0f}});
}

}  // namespace

StyleController& KingdomArt::Styled::AddTo(engine::SceneObject& object) const {
    Name(main, StyleController::MAIN_COLOR_MATERIAL, StyleController::MAIN_COLOR_PROPERTY);
    Name(secondary, StyleController::SECONDARY_COLOR_MATERIAL, StyleController::SECONDARY_COLOR_PROPERTY);
    auto& style = object.AddComponent<StyleController>();
    style.SetMainColorRenderers(main);
    style.SetSecondaryColorRenderers(secondary);
    return style;
}

std::span<const std::string_view> KingdomArt::MarkNames() {
    return kMarkNames;
}

// Whatever is not "tower" or "tent" becomes a pennant, an unknown name included; nothing is
// reported here.
KingdomArt::Mark KingdomArt::MarkNamed(std::string_view name) {
    if (name == kMarkNames[1])
        return Mark::Tower;
    if (name == kMarkNames[2])
        return Mark::Tent;
    return Mark::Pennant;
}

// The cloth and finial are placed from the top of the pole. At a height of 10 the finial's centre
// is at 10.2 and the cloth spans 7.9 to 9.8, so the pole has to be well over 2.1 high to keep the
// cloth off the ground. The cloth begins at x = 1.72 - 1.5 = 0.22, the pole's own radius.
void KingdomArt::Flag(LevelBuildContext& context, engine::SceneObject& parent, float height, Styled& styled) {
    Add(context, parent, {"Base", Meshes().Cylinder(0.7f, 0.4f, 8), kDarkStone, {0.0f, 0.2f, 0.0f}});
    Add(context, parent,
        {"Pole", Meshes().Cylinder(0.22f, height, 6), kPoleWood, {0.0f, height * 0.5f, 0.0f}});
    Add(context, parent, {"Finial", Meshes().Sphere(0.32f, 8, 6), kGold, {0.0f, height + 0.2f, 0.0f}});
    styled.main.push_back(
        &Add(context, parent,
             {"Cloth", Meshes().Box({3.0f, 1.9f, 0.1f}), kUnstyled, {1.72f, height - 1.15f, 0.0f}}));
    styled.secondary.push_back(
        &Add(context, parent,
             {"Stripe", Meshes().Box({3.04f, 0.34f, 0.12f}), kUnstyled, {1.72f, height - 1.5f, 0.0f}}));
}

void KingdomArt::Crown(LevelBuildContext& context, engine::SceneObject& parent, float height) {
    Add(context, parent, {"Band", Meshes().Cylinder(0.55f, 0.28f, 10), kGold, {0.0f, height - 0.45f, 0.0f}});
    constexpr int kPoints = 6;
    for (int point = 0; point < kPoints; ++point) {
        // Six points stand 60 degrees apart; point 1 lands at x = 0.25, z = 0.43, just inside the
        // band's radius of 0.55.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(point) / kPoints;
        Add(context, parent,
            {"Point",
             Meshes().Cone(0.14f, 0.4f, 5),
             kGold,
             {0.5f * std::cos(angle), height - 0.12f, 0.5f * std::sin(angle)}});
    }
}

// There is no default case, so a new Mark needs its own case here or it builds nothing.
void KingdomArt::KingdomMark(Mark mark, LevelBuildContext& context, engine::SceneObject& parent,
                             Styled& styled) {
    switch (mark) {
        case Mark::Pennant:
            Pennant(context, parent, styled);
            return;
        case Mark::Tower:
            Tower(context, parent, styled);
            return;
        case Mark::Tent:
            Tent(context, parent, styled);
            return;
    }
}

// The pieces are stacked without gaps: step to 0.4, plinth to 1.6, obelisk to 6.6, tip to 7.8. A
// change to one height moves everything above it, the crown included.
void KingdomArt::Monument(LevelBuildContext& context, engine::SceneObject& parent, Styled& styled) {
    Add(context, parent, {"Step", Meshes().Box({4.4f, 0.4f, 4.4f}), kDarkStone, {0.0f, 0.2f, 0.0f}});
    Add(context, parent, {"Plinth", Meshes().Box({3.2f, 1.2f, 3.2f}), kStone, {0.0f, 1.0f, 0.0f}});
    engine::render::MeshRenderer& obelisk =
        Add(context, parent, {"Obelisk", Meshes().Cylinder(0.8f, 5.0f, 4), kStone, {0.0f, 4.1f, 0.0f}});
    Turn(obelisk, 45.0f);
    engine::render::MeshRenderer& tip =
        Add(context, parent, {"Tip", Meshes().Cone(0.8f, 1.2f, 4), kGold, {0.0f, 7.2f, 0.0f}});
    Turn(tip, 45.0f);
    // The height given is that of an imagined pole: the band is centred 0.45 below it, at 7.85,
    // around the very end of the tip.
    Crown(context, parent, 8.3f);
    // Two banners on the plinth's face towards the camera (south).
    for (float side : {-1.0f, 1.0f}) {
        // The plinth's face is at z = -1.6; a banner 0.08 thick centred at -1.64 rests its back
        // exactly on it.
        styled.main.push_back(
            &Add(context, parent,
                 {"Banner", Meshes().Box({1.0f, 1.0f, 0.08f}), kUnstyled, {side * 0.8f, 1.05f, -1.64f}}));
        styled.secondary.push_back(
            &Add(context, parent,
                 {"Trim", Meshes().Box({1.04f, 0.2f, 0.1f}), kUnstyled, {side * 0.8f, 0.62f, -1.65f}}));
    }
}

}  // namespace crownfield
