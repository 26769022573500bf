/*
 * Builds the models, burst effects and collectible pieces of the resource nodes from primitive
 * meshes. BuildVariants makes one child per variant name under a template, and AddLooks adds the
 * component that later keeps one of them by that name. Parts passed through Fragment go on the
 * layer that component searches for pieces to shed; parts passed through MarkObstacle get a
 * blocker and a marker for removal at depletion. Parts that get neither, such as a stump or the
 * soil, simply stand until the whole visual goes. The only data kept here are constant tables, so
 * the functions depend on nothing but their arguments.
 */
#include "resources/nodes/ResourceNodeArt.h"

#include <algorithm>
#include <array>

#include "content/BurstTemplate.h"
#include "content/PrimitivePart.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BlockerVolume.h"
#include "engine/physics/Body.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleBurst.h"
#include "resources/CollectibleController.h"
#include "resources/nodes/BoxColliderController.h"
#include "resources/nodes/CapsuleColliderController.h"
#include "resources/nodes/FoodResourceController.h"
#include "resources/nodes/MineResourceController.h"
#include "resources/nodes/ResourceColliderController.h"
#include "resources/nodes/TreeResourceController.h"
#include "resources/nodes/WoodResourceController.h"

namespace crownfield {

namespace {

using Type = ResourceNodeArt::Type;
using engine::Color;
using engine::Vector3;

// The order must match the Type enum, because TypeNamed turns the position in this table straight
// into a Type: "cropField" is at index 2 and becomes CropField. A new type goes at the same place
// in both.
constexpr std::array<std::string_view, 4> kTypeNames = {"tree", "woodPile", "cropField", "ironMine"};
// A variant name serves three ends: it is the name the level asks for, the name of the object
// BuildVariants creates, and the key by which BuildVariants picks the builder. Renaming one here
// means changing the comparison there too.
constexpr std::array<std::string_view, 2> kTreeVariants = {"pine", "oak"};
constexpr std::array<std::string_view, 1> kWoodVariants = {"logs"};
constexpr std::array<std::string_view, 2> kCropVariants = {"wheat", "cabbage"};
constexpr std::array<std::string_view, 1> kMineVariants = {"ore"};

constexpr Color kBark{0.42f, 0.28f, 0.16f, 1.0f};
constexpr Color kStump{0.52f, 0.36f, 0.21f, 1.0f};
constexpr Color kNeedles{0.13f, 0.42f, 0.24f, 1.0f};
constexpr Color kNeedlesLight{0.20f, 0.52f, 0.28f, 1.0f};
constexpr Color kLeaves{0.30f, 0.58f, 0.20f, 1.0f};
constexpr Color kLeavesDark{0.22f, 0.47f, 0.16f, 1.0f};
constexpr Color kLog{0.60f, 0.40f, 0.22f, 1.0f};
constexpr Color kLogDark{0.50f, 0.32f, 0.17f, 1.0f};
constexpr Color kPallet{0.36f, 0.25f, 0.15f, 1.0f};
constexpr Color kSoil{0.38f, 0.26f, 0.16f, 1.0f};
constexpr Color kWheat{0.93f, 0.77f, 0.30f, 1.0f};
constexpr Color kCabbage{0.45f, 0.72f, 0.30f, 1.0f};
constexpr Color kRock{0.55f, 0.55f, 0.57f, 1.0f};
constexpr Color kOre{0.40f, 0.45f, 0.52f, 1.0f};
constexpr Color kOreRust{0.58f, 0.40f, 0.30f, 1.0f};

// The colours of thrown-out pieces are separate from those of the models, and reach other code
// through CurrencyColor. Changing one recolours whatever else shows that currency.
constexpr Color kWoodPiece{0.66f, 0.45f, 0.24f, 1.0f};
constexpr Color kFoodPiece{0.96f, 0.80f, 0.26f, 1.0f};
constexpr Color kIronPiece{0.64f, 0.69f, 0.76f, 1.0f};
constexpr Color kOtherPiece{0.95f, 0.95f, 0.95f, 1.0f};

// The pieces' pick-up reach; with the hero's collector they meet a little over 5 units apart.
constexpr float kPiecePickUpRadius = 2.2f;

engine::render::MeshLibrary& Meshes() {
    return engine::render::MeshLibrary::Shared();
}

engine::SceneObject& Part(LevelBuildContext& context, engine::SceneObject& parent, const char* name,
                          engine::render::MeshRenderer::MeshPtr mesh, Color color, Vector3 at,
                          Vector3 scale = Vector3::One()) {
    // The PrimitivePart is a temporary that only describes the part. The reference returned is to
    // the object AddTo yields, so callers can go on to set its layer, rotation or components.
    return PrimitivePart{name, std::move(mesh), color, at, scale}.AddTo(parent, context).GetObject();
}

// A piece the node sheds.
engine::SceneObject& Fragment(engine::SceneObject& piece) {
    // The layer is the only thing that makes a part sheddable: ResourceVisualController finds its
    // pieces by it, not by their names. It returns the same object so that the call can wrap Part.
    piece.SetLayer(engine::Layers::NameToLayer(ResourceVisualController::FRAGMENT_LAYER));
    return piece;
}

// A solid part that goes at once when the node is depleted.
void MarkObstacle(engine::SceneObject& part, engine::physics::BlockerVolume::Shape shape, Vector3 size,
                  float radius) {
    auto& blocker = part.AddComponent<engine::physics::BlockerVolume>();
    blocker.SetShape(shape);
    blocker.SetSize(size);
    blocker.SetRadius(radius);
    // The marker carries its own radius next to the blocker's. For the log pallet the blocker is a
    // box of 3.4 by 2.2, while the marker still gets the radius 1.2.
    auto& marked = part.AddComponent<ResourceColliderController>();
    marked.radius = radius;
}

// A trunk the hero walks around, and the stump that stays a moment once the tree is felled.
void Trunk(LevelBuildContext& context, engine::SceneObject& tree, float radius, float height) {
    // The stump is neither a fragment nor an obstacle, so hits do not shed it and it does not go
    // with the trunk. It is 1.3 times as wide as the trunk, and its centre at half its height of
    // 0.6 puts its foot on the ground.
    Part(context, tree, "Stump", Meshes().Cylinder(radius * 1.3f, 0.6f, 8), kStump, {0.0f, 0.3f, 0.0f});
    engine::SceneObject& trunk = Part(context, tree, "Trunk", Meshes().Cylinder(radius, height, 8), kBark,
                                      {0.0f, height * 0.5f, 0.0f});
    // The blocker is twice as wide as the trunk that is seen: the pine's 0.35 gives a circle of
    // radius 0.7.
    MarkObstacle(trunk, engine::physics::BlockerVolume::Shape::Circle, Vector3::One(), radius * 2.0f);
    // The capsule sits on the variant's own object rather than on the trunk. Its centre is at the
    // full trunk height, not half of it: 2.6 for the pine, 3.0 for the oak.
    auto& capsule = tree.AddComponent<CapsuleColliderController>();
    capsule.center = {0.0f, height, 0.0f};
    capsule.radius = radius * 2.0f;
}

// Six cones stacked from wide to narrow.
void Pine(LevelBuildContext& context, engine::SceneObject& tree) {
    Trunk(context, tree, 0.35f, 2.6f);
    for (int tier = 0; tier < 6; ++tier) {
        // The radius shrinks from 2.1 at tier 0 to 0.6 at tier 5. It would reach 0 at tier 7, so
        // more tiers need a smaller step.
        const float radius = 2.1f - 0.3f * static_cast<float>(tier);
        // Tiers rise by 0.85, half a cone's height of 1.7, so neighbours overlap and no gap shows
        // between them. The centres run from 2.7 to 6.95.
        Fragment(Part(context, tree, "Needles", Meshes().Cone(radius, 1.7f, 8),
                      tier % 2 == 0 ? kNeedles : kNeedlesLight,
                      {0.0f, 2.7f + 0.85f * static_cast<float>(tier), 0.0f}));
    }
}

// A round crown of seven clumps: four low, two above, one on top.
void Oak(LevelBuildContext& context, engine::SceneObject& tree) {
    Trunk(context, tree, 0.45f, 3.0f);
    const std::array<Vector3, 7> clumps = {Vector3{1.0f, 3.6f, 0.6f},  Vector3{-1.0f, 3.6f, 0.6f},
                                           Vector3{0.6f, 3.7f, -1.0f}, Vector3{-0.6f, 3.5f, -1.0f},
                                           Vector3{0.5f, 4.9f, 0.2f},  Vector3{-0.5f, 4.8f, -0.3f},
                                           Vector3{0.0f, 5.9f, 0.0f}};
    // Seven clumps do not divide evenly by the default of 3 hits; the looks then shed 3, 3 and 1.
    // The clumps are listed from low to high, so shedding from the top relies on the looks'
    // sorting, not on this order.
    for (size_t i = 0; i < clumps.size(); ++i) {
        Fragment(Part(context, tree, "Leaves", Meshes().Sphere(1.25f, 8, 6),
                      i % 2 == 0 ? kLeaves : kLeavesDark, clumps[i]));
    }
}

// Six logs on a pallet, three, two and one.
void Logs(LevelBuildContext& context, engine::SceneObject& pile) {
    engine::SceneObject& pallet =
        Part(context, pile, "Pallet", Meshes().Box({3.4f, 0.25f, 2.2f}), kPallet, {0.0f, 0.12f, 0.0f});
    // Only the pallet blocks the way. The logs are fragments without blockers, so the pile stops
    // being an obstacle when the pallet goes, whether or not logs are still falling.
    MarkObstacle(pallet, engine::physics::BlockerVolume::Shape::Box, {3.4f, 1.0f, 2.2f}, 1.2f);
    auto& box = pile.AddComponent<BoxColliderController>();
    box.center = {0.0f, 1.0f, 0.0f};
    box.size = {3.4f, 2.0f, 2.2f};
    // A cylinder is built upright along y; the quarter turn about z lays it along x, the long side
    // of the pallet.
    const engine::Quaternion lying = engine::Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // The six logs share one mesh and differ only in colour and place.
    const auto mesh = Meshes().Cylinder(0.35f, 3.0f, 8);
    int index = 0;
    for (int row = 0; row < 3; ++row) {
        const int logs = 3 - row;
        for (int i = 0; i < logs; ++i) {
            // Centres each row on z = 0. Three logs lie at -0.72, 0 and 0.72, two at -0.36 and
            // 0.36, and one at 0, so each log rests over the gap between two below. The spacing of
            // 0.72 is just over a log's width of 0.7.
            const float z = (static_cast<float>(i) - static_cast<float>(logs - 1) * 0.5f) * 0.72f;
            engine::SceneObject& log =
                Fragment(Part(context, pile, "Log", mesh, index++ % 2 == 0 ? kLog : kLogDark,
                              {0.0f, 0.6f + 0.6f * static_cast<float>(row), z}));
            log.GetTransform().SetLocalRotation(lying);
        }
    }
}

// A patch of soil with a 3 x 3 grid of plants.
void Field(LevelBuildContext& context, engine::SceneObject& field, bool wheat) {
    Part(context, field, "Soil", Meshes().Box({3.8f, 0.25f, 3.8f}), kSoil, {0.0f, 0.12f, 0.0f});
    // A field gets no blocker and no obstacle marker, unlike the other models; it has only this
    // box on the variant's object.
    auto& box = field.AddComponent<BoxColliderController>();
    box.center = {0.0f, 0.5f, 0.0f};
    box.size = {3.8f, 1.0f, 3.8f};
    const auto mesh = wheat ? Meshes().Cone(0.35f, 1.6f, 6) : Meshes().Sphere(0.5f, 8, 6);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Rows and columns lie at -1.2, 0 and 1.2, which keeps the plants inside the soil's
            // half width of 1.9. Wheat sits higher than cabbage because its cone is taller than
            // the sphere.
            const Vector3 at{-1.2f + 1.2f * static_cast<float>(column), wheat ? 1.05f : 0.65f,
                             -1.2f + 1.2f * static_cast<float>(row)};
            Fragment(Part(context, field, "Plant", mesh, wheat ? kWheat : kCabbage, at));
        }
    }
}

// A grey rock with six ore chunks on it.
void Ore(LevelBuildContext& context, engine::SceneObject& mine) {
    // The sphere is squashed to 0.7 of its height, which makes it 1.26 from centre to top. With
    // its centre at 0.8 the top is at 2.06 and the underside is sunk into the ground.
    engine::SceneObject& rock = Part(context, mine, "Rock", Meshes().Sphere(1.8f, 10, 7), kRock,
                                     {0.0f, 0.8f, 0.0f}, {1.0f, 0.7f, 1.0f});
    MarkObstacle(rock, engine::physics::BlockerVolume::Shape::Circle, Vector3::One(), 1.8f);
    const std::array<Vector3, 6> chunks = {Vector3{1.2f, 0.8f, 0.6f},  Vector3{-1.3f, 0.7f, 0.3f},
                                           Vector3{0.2f, 0.9f, -1.3f}, Vector3{0.7f, 1.6f, -0.2f},
                                           Vector3{-0.6f, 1.7f, 0.5f}, Vector3{0.0f, 2.2f, 0.0f}};
    const auto mesh = Meshes().Box({0.8f, 0.7f, 0.8f});
    for (size_t i = 0; i < chunks.size(); ++i) {
        // Chunks are children of the mine, not of the rock, so the rock's squashed scale does not
        // distort them. Every third one, at index 2 and 5, is rust coloured.
        engine::SceneObject& chunk =
            Fragment(Part(context, mine, "Ore", mesh, i % 3 == 2 ? kOreRust : kOre, chunks[i]));
        // The turn grows with the index, so the identical boxes look different without any
        // randomness: chunk 3 gets 60 and 105 degrees.
        chunk.GetTransform().SetLocalRotation(
            engine::Quaternion::Euler(20.0f * static_cast<float>(i), 35.0f * static_cast<float>(i), 10.0f));
    }
}

// The colour depends on the type alone, so a cabbage field also bursts in wheat yellow. IronMine
// leaves the switch and takes the rock colour below.
Color BurstColor(Type type) {
    switch (type) {
        case Type::Tree:
            return kLeaves;
        case Type::WoodPile:
            return kLog;
        case Type::CropField:
            return kWheat;
        case Type::IronMine:
            break;
    }
    return kRock;
}

}  // namespace

std::span<const std::string_view> ResourceNodeArt::TypeNames() {
    return kTypeNames;
}

// An unknown name gives Tree without any message, so a caller that wants to report a bad name has
// to check it against TypeNames first.
ResourceNodeArt::Type ResourceNodeArt::TypeNamed(std::string_view name) {
    const auto found = std::find(kTypeNames.begin(), kTypeNames.end(), name);
    return found == kTypeNames.end() ? Type::Tree : static_cast<Type>(found - kTypeNames.begin());
}

// The span points into constant tables that live as long as the program, so callers may keep it.
std::span<const std::string_view> ResourceNodeArt::Variants(Type type) {
    switch (type) {
        case Type::Tree:
            return kTreeVariants;
        case Type::WoodPile:
            return kWoodVariants;
        case Type::CropField:
            return kCropVariants;
        case Type::IronMine:
            break;
    }
    return kMineVariants;
}

// The match is exact, including case.
bool ResourceNodeArt::HasVariant(Type type, std::string_view variant) {
    const std::span<const std::string_view> variants = Variants(type);
    return std::find(variants.begin(), variants.end(), variant) != variants.end();
}

// The separator is put before each name except the first, so there is none at the end: "pine",
// then ", oak".
std::string ResourceNodeArt::VariantList(Type type) {
    std::string list;
    for (std::string_view variant : Variants(type))
        list += (list.empty() ? "" : ", ") + std::string(variant);
    return list;
}

void ResourceNodeArt::BuildVariants(Type type, engine::SceneObject& visualTemplate,
                                    LevelBuildContext& context) {
    for (std::string_view name : Variants(type)) {
        // The object's name is what KeepChosenVariant compares with the chosen variant, so it must
        // stay exactly the table's name. All variants are built here; the unwanted ones are
        // destroyed later by the looks.
        engine::SceneObject& variant = context.CreateChild(std::string(name), visualTemplate);
        // The last branch takes whatever has no branch of its own, so a new variant name without
        // one would be built as an ore rock.
        if (name == "pine")
            Pine(context, variant);
        else if (name == "oak")
            Oak(context, variant);
        else if (name == "logs")
            Logs(context, variant);
        else if (name == "wheat" || name == "cabbage")
            Field(context, variant, name == "wheat");
        else
            Ore(context, variant);
    }
}

ResourceVisualController& ResourceNodeArt::AddLooks(Type type, engine::SceneObject& node,
                                                    engine::SceneObject& visualTemplate,
                                                    const std::string& variant) {
    // Each type has to assign this in the switch, since it is dereferenced right after. A new Type
    // needs a case here.
    ResourceVisualController* looks = nullptr;
    switch (type) {
        case Type::Tree:
            looks = &node.AddComponent<TreeResourceController>();
            break;
        case Type::WoodPile:
            looks = &node.AddComponent<WoodResourceController>();
            break;
        case Type::CropField:
            looks = &node.AddComponent<FoodResourceController>();
            break;
        case Type::IronMine:
            looks = &node.AddComponent<MineResourceController>();
            break;
    }
    // KeepChosenVariant reads both settings from the component's Awake and does nothing while the
    // content is null, so they have to be in place before Awake runs.
    looks->SetContent(&visualTemplate);
    looks->SetVariant(variant);
    return *looks;
}

engine::SceneObject& ResourceNodeArt::BuildHitEffect(Type type, engine::SceneObject& node,
                                                     LevelBuildContext& context) {
    const Color color = BurstColor(type);
    engine::render::ParticleBurst::Settings burst;
    burst.count = 10;
    burst.startColor = color;
    // The same colour with alpha 0, so the particles fade out without changing hue.
    burst.endColor = {color.r, color.g, color.b, 0.0f};
    burst.minSpeed = 4.0f;
    burst.maxSpeed = 9.0f;
    burst.spreadDegrees = 65.0f;
    burst.gravity = 20.0f;
    burst.minLifetime = 0.3f;
    burst.maxLifetime = 0.6f;
    burst.startSize = 0.5f;
    burst.endSize = 0.15f;
    return AddBurstTemplate(node, "Hit Effect", burst, context);
}

engine::SceneObject& ResourceNodeArt::BuildPiece(const std::string& currencyId, engine::SceneObject& node,
                                                 LevelBuildContext& context) {
    engine::SceneObject& piece = context.CreateChild("Piece", node);
    // This object is only a template; it is switched off before its parts and components are
    // added.
    piece.SetActive(false);
    piece.SetTag(CollectibleController::TAG);
    const Color color = CurrencyColor(currencyId);
    if (currencyId == "wood") {
        engine::SceneObject& log =
            Part(context, piece, "Log", Meshes().Cylinder(0.3f, 1.1f, 8), color, {0.0f, 0.3f, 0.0f});
        log.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 30.0f, 90.0f));
    } else if (currencyId == "food") {
        Part(context, piece, "Grain", Meshes().Sphere(0.45f, 8, 6), color, {0.0f, 0.45f, 0.0f});
    } else {
        // Iron and any unknown currency share this shape and differ only in the colour from
        // CurrencyColor.
        Part(context, piece, "Chunk", Meshes().Box({0.7f, 0.6f, 0.7f}), color, {0.0f, 0.3f, 0.0f});
    }
    // The volume and the body go on the piece itself, not on its mesh child.
    // OnResourceSpawnCollectible looks for the body on the collectible's own object to set its
    // ground and throw it upwards.
    piece.AddComponent<engine::physics::SphereVolume>().SetRadius(kPiecePickUpRadius);
    auto& body = piece.AddComponent<engine::physics::Body>();
    body.SetBounciness(0.3f);
    body.SetFriction(0.8f);
    piece.AddComponent<CollectibleController>();
    return piece;
}

// Ids are matched exactly, and an unknown one gets the near-white colour instead of an error.
Color ResourceNodeArt::CurrencyColor(std::string_view currencyId) {
    if (currencyId == "wood")
        return kWoodPiece;
    if (currencyId == "food")
        return kFoodPiece;
    if (currencyId == "iron")
        return kIronPiece;
    return kOtherPiece;
}

}  // namespace crownfield
