/*
 * Puts the shed, stall and cottage together from coloured boxes, each building under its own child
 * of the given parent and laid out in that child's local space. Parts in the kingdom's colour
 * start white, go through Styled and end up in the caller's list, which the storage builder hands
 * to a StyleController. The other parts keep the fixed colours below. Each building gets a single
 * blocker volume for the whole of it, not one per part.
 */
#include "resources/logistics/StorageArt.h"

#include <string>

#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/render/MeshLibrary.h"
#include "military/StyleController.h"

namespace crownfield::StorageArt {

namespace {

constexpr engine::Color kTimber{0.45f, 0.31f, 0.19f, 1.0f};
constexpr engine::Color kBoards{0.66f, 0.49f, 0.30f, 1.0f};
constexpr engine::Color kStone{0.62f, 0.60f, 0.56f, 1.0f};
constexpr engine::Color kPlaster{0.90f, 0.86f, 0.76f, 1.0f};
constexpr engine::Color kDoor{0.30f, 0.20f, 0.12f, 1.0f};

engine::render::MeshLibrary& Meshes() {
    return engine::render::MeshLibrary::Shared();
}

// `at` is the middle of the box, so a part that stands on the ground has half its height as y.
void AddPart(LevelBuildContext& context, engine::SceneObject& parent, const char* name, engine::Vector3 size,
             engine::Color color, engine::Vector3 at) {
    PrimitivePart{name, Meshes().Box(size), color, at}.AddTo(parent, context);
}

// Two roof boards meeting over the ridge, in the style's colour.
void AddRoof(LevelBuildContext& context, engine::SceneObject& parent, engine::Vector3 size, float eaves,
             std::vector<engine::render::MeshRenderer*>& styled) {
    // Opposite tilts raise the inner edges to the ridge. For the 4.6 wide shed a board is 0.58 x
    // 4.6 = 2.67 wide and sits 1.10 from the middle; tilted by 28 degrees it reaches about 1.18 to
    // either side, so the two overlap slightly at the ridge and their low edges end at about the
    // eaves. Changing the angle means changing the three factors of size.x as well.
    for (const auto& [side, angle] : {std::pair{-1.0f, 28.0f}, std::pair{1.0f, -28.0f}}) {
        engine::render::MeshRenderer& roof = PrimitivePart{
            "Roof",
            Meshes().Box({size.x * 0.58f, 0.25f, size.z + 0.8f}),
            engine::Color::White(),
            {side * size.x * 0.24f, eaves + size.x * 0.13f,
             0.0f}}.AddTo(parent, context);
        roof.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
        Styled(roof, styled);
    }
}

void AddGoodsPile(LevelBuildContext& context, engine::SceneObject& parent, engine::Vector3 size,
                  engine::Color goods) {
    // The boxes stand a quarter of the width apart and are 0.22 of it wide, which leaves narrow
    // gaps. The middle one is 0.95 high, the outer two 0.7. All are centred at 0.45, so their
    // bottoms lie below the floor's top at 0.2 and none of them floats.
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * size.x * 0.25f;
        PrimitivePart{"Goods",
                      Meshes().Box({size.x * 0.22f, 0.7f + 0.25f * static_cast<float>(i % 2), size.z * 0.5f}),
                      goods,
                      {x, 0.45f, -size.z * 0.1f}}
            .AddTo(parent, context);
    }
}

}  // namespace

engine::render::MeshRenderer& Styled(engine::render::MeshRenderer& part,
                                     std::vector<engine::render::MeshRenderer*>& styled) {
    // Both names come from StyleController's constants, so the part and the controller can't drift
    // apart in spelling. The list holds plain pointers and doesn't own the parts.
    part.GetMaterial()->SetName(std::string(StyleController::MAIN_COLOR_MATERIAL));
    part.GetMaterial()->SetColorProperty(std::string(StyleController::MAIN_COLOR_PROPERTY));
    styled.push_back(&part);
    return part;
}

engine::Color GoodsColor(std::string_view icon) {
    if (icon == "food")
        return {0.85f, 0.72f, 0.28f, 1.0f};
    if (icon == "iron")
        return {0.55f, 0.58f, 0.64f, 1.0f};
    if (icon == "stone")
        return {0.62f, 0.62f, 0.62f, 1.0f};
    // Wood ends up here, and so does an icon that has no colour of its own above.
    return {0.58f, 0.38f, 0.20f, 1.0f};
}

void BuildShed(LevelBuildContext& context, engine::SceneObject& parent, engine::Vector3 size,
               engine::Color goods, std::vector<engine::render::MeshRenderer*>& styled) {
    engine::SceneObject& shed = context.CreateChild("Shed", parent);
    AddPart(context, shed, "Floor", {size.x, 0.2f, size.z}, kStone, {0.0f, 0.1f, 0.0f});
    AddPart(context, shed, "Back Wall", {size.x, size.y, 0.25f}, kBoards,
            {0.0f, size.y * 0.5f, -size.z * 0.5f});
    for (float side : {-1.0f, 1.0f}) {
        AddPart(context, shed, "Side Wall", {0.25f, size.y, size.z}, kBoards,
                {side * size.x * 0.5f, size.y * 0.5f, 0.0f});
        // The extra 0.2 of height with the centre raised by 0.1 keeps the post's foot at 0 and its
        // top 0.2 above the walls. At height 3.0 the post ends at 3.2, just over the beam, which
        // spans 2.85 to 3.15.
        AddPart(context, shed, "Post", {0.35f, size.y + 0.2f, 0.35f}, kTimber,
                {side * size.x * 0.5f, size.y * 0.5f + 0.1f, size.z * 0.5f});
    }
    engine::render::MeshRenderer& beam = PrimitivePart{
        "Beam",
        Meshes().Box({size.x + 0.4f, 0.3f, 0.3f}),
        engine::Color::White(),
        {0.0f, size.y, size.z * 0.5f}}.AddTo(shed, context);
    Styled(beam, styled);
    AddRoof(context, shed, size, size.y, styled);
    AddGoodsPile(context, shed, size, goods);
    shed.AddComponent<engine::physics::BlockerVolume>().SetSize(size);
}

void BuildStall(LevelBuildContext& context, engine::SceneObject& parent,
                std::vector<engine::render::MeshRenderer*>& styled) {
    engine::SceneObject& stall = context.CreateChild("Stall", parent);
    AddPart(context, stall, "Counter", {2.6f, 1.0f, 1.0f}, kBoards, {0.0f, 0.5f, 0.0f});
    AddPart(context, stall, "Top", {2.8f, 0.15f, 1.2f}, kTimber, {0.0f, 1.05f, 0.0f});
    for (float x : {-1.25f, 1.25f})
        AddPart(context, stall, "Pole", {0.18f, 2.8f, 0.18f}, kTimber, {x, 1.4f, -0.35f});
    for (int i = 0; i < 4; ++i) {
        // Stripes 0.7 wide at -1.05, -0.35, 0.35 and 1.05 meet edge to edge and cover -1.4 to 1.4,
        // the width of the counter's top.
        const float x = -1.05f + 0.7f * static_cast<float>(i);
        engine::render::MeshRenderer& stripe =
            PrimitivePart{"Awning", Meshes().Box({0.7f, 0.1f, 1.6f}), i % 2 == 0 ? engine::Color::White() : kPlaster,
                          {x, 2.85f, 0.05f}}
                .AddTo(stall, context);
        stripe.GetTransform().SetLocalRotation(engine::Quaternion::Euler(-12.0f, 0.0f, 0.0f));
        // Only stripes 0 and 2 join the styled list; the other two stay plaster, which keeps the
        // awning striped in whatever colour the kingdom has.
        if (i % 2 == 0)
            Styled(stripe, styled);
    }
    // The counter's top board ends at 1.05 + 0.075 = 1.125. The crate's bottom is at 1.42 - 0.3 =
    // 1.12 and the sack's at 1.4 - 0.275 = 1.125, so both rest on it.
    AddPart(context, stall, "Crate", {0.6f, 0.6f, 0.6f}, kBoards, {0.8f, 1.42f, -0.1f});
    AddPart(context, stall, "Sack", {0.5f, 0.55f, 0.5f}, GoodsColor("food"), {-0.7f, 1.4f, -0.1f});
    stall.AddComponent<engine::physics::BlockerVolume>().SetSize({2.8f, 2.8f, 1.2f});
}

void BuildCottage(LevelBuildContext& context, engine::SceneObject& parent,
                  std::vector<engine::render::MeshRenderer*>& styled) {
    const engine::Vector3 walls{3.4f, 2.4f, 3.0f};
    engine::SceneObject& cottage = context.CreateChild("Cottage", parent);
    AddPart(context, cottage, "Walls", walls, kPlaster, {0.0f, walls.y * 0.5f, 0.0f});
    // The door reaches from 1.475 to 1.625 in depth: slightly sunk into the wall, whose face is at
    // 1.5, so that the two surfaces don't coincide.
    AddPart(context, cottage, "Door", {0.9f, 1.7f, 0.15f}, kDoor, {0.0f, 0.85f, walls.z * 0.5f + 0.05f});
    // The chimney spans 2.6 to 4.2 in height, from inside the roof to well above the ridge at
    // about 3.4.
    AddPart(context, cottage, "Chimney", {0.5f, 1.6f, 0.5f}, kStone, {0.9f, walls.y + 1.0f, -0.6f});
    AddRoof(context, cottage, walls, walls.y, styled);
    cottage.AddComponent<engine::physics::BlockerVolume>().SetSize(walls);
}

}  // namespace crownfield::StorageArt
