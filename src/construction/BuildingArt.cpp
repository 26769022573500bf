/*
 * Assembles three buildings from primitive parts: the site, the pieces that drop onto it, the
 * ornaments and two particle templates. Piece names tie it together: the tables list them in
 * order, KindOf sorts them, PiecePlace says where a piece's object stands, and the building's own
 * function picks the parts. A new piece therefore needs a table entry, a branch for its parts and,
 * if it stands above the ground, a place; a name without a branch gets the parts of its building's
 * last case.
 */
#include "construction/BuildingArt.h"

#include <algorithm>
#include <array>

#include "content/BurstTemplate.h"
#include "content/PrimitivePart.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleBurst.h"

namespace crownfield {

namespace {

using engine::Color;
using engine::Vector3;
using Building = BuildingArt::Building;

// A name's index is its Building value: Named casts one way and NameOf the other, so this order
// has to match the enum.
constexpr std::array<std::string_view, 3> kBuildingNames{"house", "bridge", "wonder"};
// In each list the dropped pieces stand between "clear" and "flatten", lowest first, so each has
// something to land on.
constexpr std::array<std::string_view, 4> kHousePieces{"clear", "walls", "roof", "flatten"};
constexpr std::array<std::string_view, 5> kBridgePieces{"clear", "piles", "deck", "rails", "flatten"};
constexpr std::array<std::string_view, 6> kWonderPieces{"clear", "base",  "columns",
                                                        "dome",  "spire", "flatten"};

constexpr Color kDirt{0.55f, 0.40f, 0.26f, 1.0f};
constexpr Color kTrodden{0.72f, 0.58f, 0.38f, 1.0f};
constexpr Color kFence{0.45f, 0.31f, 0.18f, 1.0f};
constexpr Color kPlanks{0.78f, 0.60f, 0.36f, 1.0f};
constexpr Color kPlaster{0.94f, 0.88f, 0.74f, 1.0f};
constexpr Color kDoor{0.42f, 0.26f, 0.14f, 1.0f};
constexpr Color kWindow{0.52f, 0.75f, 0.92f, 1.0f};
constexpr Color kRoof{0.72f, 0.25f, 0.18f, 1.0f};
constexpr Color kChimney{0.50f, 0.30f, 0.26f, 1.0f};
constexpr Color kDeck{0.55f, 0.40f, 0.25f, 1.0f};
constexpr Color kPile{0.33f, 0.23f, 0.14f, 1.0f};
constexpr Color kRail{0.42f, 0.29f, 0.17f, 1.0f};
constexpr Color kLantern{1.0f, 0.86f, 0.40f, 1.0f};
constexpr Color kStone{0.86f, 0.84f, 0.78f, 1.0f};
constexpr Color kMarble{0.95f, 0.94f, 0.90f, 1.0f};
constexpr Color kDome{0.30f, 0.52f, 0.78f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1.0f};

// The deck and rails match a bridge tile's own, so a finished deck sits where the pieces dropped.
constexpr float kDeckThickness = 0.5f;
constexpr float kDeckWidth = 9.8f;
constexpr float kRailHeight = 1.0f;
constexpr float kRailWidth = 0.4f;

engine::render::MeshLibrary& Meshes() {
    return engine::render::MeshLibrary::Shared();
}

void AddParts(engine::SceneObject& object, std::initializer_list<PrimitivePart> parts,
              LevelBuildContext& context) {
    for (const PrimitivePart& part : parts)
        part.AddTo(object, context);
}

// Creates an empty child at the given local place. Parts added to it are placed relative to that
// point, so moving or scaling the object carries them along, and a squash shrinks them towards its
// origin.
engine::SceneObject& PieceObject(std::string name, const Vector3& at, engine::SceneObject& parent,
                                 LevelBuildContext& context) {
    engine::SceneObject& piece = context.CreateChild(std::move(name), parent);
    piece.GetTransform().SetLocalPosition(at);
    return piece;
}

struct SiteShape {
    Vector3 ground;                // size of the trodden ground
    std::array<Vector3, 4> heaps;  // where the dirt lies on it
};

SiteShape ShapeOf(Building building) {
    switch (building) {
        case Building::House:
            return {{5.2f, 0.12f, 4.8f},
                    {{{-1.2f, 0, 0.9f}, {1.3f, 0, -0.6f}, {0.3f, 0, 1.4f}, {-1.5f, 0, -1.3f}}}};
        case Building::Bridge:
            return {{3.2f, 0.12f, 3.0f},
                    {{{-0.8f, 0, 0.6f}, {0.9f, 0, -0.5f}, {0.2f, 0, 0.9f}, {-0.9f, 0, -0.8f}}}};
        case Building::Wonder:
            return {{7.6f, 0.12f, 7.6f},
                    {{{-2.2f, 0, 1.8f}, {2.4f, 0, -1.2f}, {0.6f, 0, 2.6f}, {-2.6f, 0, -2.4f}}}};
    }
    return {};
}

void BuildHouse(engine::SceneObject& piece, std::string_view name, LevelBuildContext& context) {
    if (name == "walls") {
        // Parts are placed by their centres: walls 2.4 high at y 1.2 stand on the origin. Their
        // front face is at z -1.6, and the door, 0.1 thick around -1.62, stands out 0.07 from it,
        // so the two faces don't share a plane.
        AddParts(piece,
                 {{"Walls", Meshes().Box({3.6f, 2.4f, 3.2f}), kPlaster, {0.0f, 1.2f, 0.0f}},
                  {"Door", Meshes().Box({0.9f, 1.5f, 0.1f}), kDoor, {0.0f, 0.75f, -1.62f}},
                  {"Window", Meshes().Box({0.7f, 0.6f, 0.08f}), kWindow, {1.15f, 1.55f, -1.62f}},
                  {"Window", Meshes().Box({0.7f, 0.6f, 0.08f}), kWindow, {-1.15f, 1.55f, -1.62f}}},
                 context);
        return;
    }
    // The roof: a four-sided cone turned square to the walls, and the chimney through it.
    engine::render::MeshRenderer& roof =
        PrimitivePart{"Roof", Meshes().Cone(2.85f, 1.8f, 4), kRoof, {0.0f, 0.9f, 0.0f}}.AddTo(piece, context);
    // The cone's radius reaches its corners, so once turned the roof is about 2.85 * 1.41 = 4.03
    // wide and overhangs the 3.6 by 3.2 walls.
    roof.GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(45.0f, Vector3::Up()));
    AddParts(piece, {{"Chimney", Meshes().Box({0.5f, 1.3f, 0.5f}), kChimney, {1.0f, 1.0f, 0.6f}}}, context);
}

// The span runs along x and the width along z, with the deck's top at y 0. Only the deck uses
// index and count; piles and rails are made for the whole span at once.
void BuildBridge(engine::SceneObject& piece, std::string_view name, int index, int count, float span,
                 LevelBuildContext& context) {
    const float half = span * 0.5f;
    if (name == "piles") {
        // The piles reach from y -2.7 to -0.3, so their tops end inside the deck, which fills -0.5
        // to 0. With a span of 10 they stand at x -3 and 3.
        for (const float x : {-half * 0.6f, half * 0.6f}) {
            for (const float z : {-kDeckWidth * 0.42f, kDeckWidth * 0.42f})
                AddParts(piece, {{"Pile", Meshes().Cylinder(0.3f, 2.4f, 8), kPile, {x, -1.5f, z}}}, context);
        }
        return;
    }
    if (name == "deck") {
        // A count of 0 or less is taken as 1, which avoids a division by zero and gives one
        // section over the whole span.
        const float section = span / static_cast<float>(std::max(count, 1));
        // The centre of this section, counted from the west end. A span of 12 in 3 sections makes
        // each 4 long, with centres at -4, 0 and 4, so they meet without gaps.
        const float x = -half + (static_cast<float>(index) + 0.5f) * section;
        AddParts(piece,
                 {{"Deck",
                   Meshes().Box({section, kDeckThickness, kDeckWidth}),
                   kDeck,
                   {x, -kDeckThickness * 0.5f, 0.0f}}},
                 context);
        return;
    }
    // Half a rail's width inside the deck's edge: 4.9 - 0.2 = 4.7, which puts the rail's outer
    // face flush with the deck's side.
    const float railAside = kDeckWidth * 0.5f - kRailWidth * 0.5f;
    for (const float z : {-railAside, railAside}) {
        AddParts(
            piece,
            {{"Rail", Meshes().Box({span, kRailHeight, kRailWidth}), kRail, {0.0f, kRailHeight * 0.5f, z}}},
            context);
    }
}

// Heights in each branch start from the piece's own object, not from the ground; PiecePlace adds
// the rest. Any name other than the first three builds the spire.
void BuildWonder(engine::SceneObject& piece, std::string_view name, LevelBuildContext& context) {
    if (name == "base") {
        AddParts(piece,
                 {{"Step", Meshes().Box({6.4f, 0.8f, 6.4f}), kStone, {0.0f, 0.4f, 0.0f}},
                  {"Step", Meshes().Box({5.0f, 0.6f, 5.0f}), kMarble, {0.0f, 1.1f, 0.0f}}},
                 context);
    } else if (name == "columns") {
        for (const float x : {-1.8f, 1.8f}) {
            for (const float z : {-1.8f, 1.8f})
                AddParts(piece, {{"Column", Meshes().Cylinder(0.35f, 3.0f, 10), kMarble, {x, 1.5f, z}}},
                         context);
        }
    } else if (name == "dome") {
        AddParts(piece,
                 {{"Lintel", Meshes().Box({4.8f, 0.4f, 4.8f}), kStone, {0.0f, 0.2f, 0.0f}},
                  {"Dome", Meshes().Sphere(1.9f, 16, 10), kDome, {0.0f, 0.5f, 0.0f}}},
                 context);
    } else {
        AddParts(piece, {{"Spire", Meshes().Cone(0.45f, 2.2f, 10), kGold, {0.0f, 1.1f, 0.0f}}}, context);
    }
}

// Where each dropping piece's object stands: its parts sit above that point, so a piece squashes on the
// ground or on the piece below it.
Vector3 PiecePlace(Building building, std::string_view name) {
    // The roof stands on the walls, which are 2.4 high; the two numbers have to change together.
    if (building == Building::House && name == "roof")
        return {0.0f, 2.4f, 0.0f};
    // These heights add up the pieces below. The base is 0.8 + 0.6 = 1.4 high, and columns of 3.0
    // bring it to 4.4. The dome's top is at 4.4 + 0.5 + 1.9 = 6.8, so the spire at 6.2 starts
    // inside it and leaves no gap at the curve.
    if (building == Building::Wonder) {
        if (name == "columns")
            return {0.0f, 1.4f, 0.0f};
        if (name == "dome")
            return {0.0f, 4.4f, 0.0f};
        if (name == "spire")
            return {0.0f, 6.2f, 0.0f};
    }
    return Vector3::Zero();
}

// The spans look into constant tables that last for the whole program, so callers may keep them.
std::span<const std::string_view> PiecesOf(Building building) {
    switch (building) {
        case Building::House:
            return kHousePieces;
        case Building::Bridge:
            return kBridgePieces;
        case Building::Wonder:
            return kWonderPieces;
    }
    return {};
}

}  // namespace

std::span<const std::string_view> BuildingArt::BuildingNames() {
    return kBuildingNames;
}

// The match is exact, including case: "wonder" gives index 2 and so Building::Wonder, while
// "Wonder" or an empty name gives nothing.
std::optional<BuildingArt::Building> BuildingArt::Named(std::string_view name) {
    for (size_t i = 0; i < kBuildingNames.size(); ++i) {
        if (kBuildingNames[i] == name)
            return static_cast<Building>(i);
    }
    return std::nullopt;
}

// The value indexes the table directly, so it has to be one of the three buildings.
std::string_view BuildingArt::NameOf(Building building) {
    return kBuildingNames[static_cast<size_t>(building)];
}

std::span<const std::string_view> BuildingArt::PieceNames(Building building) {
    return PiecesOf(building);
}

// Looks only in this building's own list, which includes "clear" and "flatten": "roof" is a piece
// of the house but not of the bridge.
bool BuildingArt::HasPiece(Building building, std::string_view piece) {
    const std::span<const std::string_view> names = PiecesOf(building);
    return std::find(names.begin(), names.end(), piece) != names.end();
}

// The deck is the one piece laid in several sections, which is why BuildPiece takes an index and a
// count.
bool BuildingArt::Repeats(Building building, std::string_view piece) {
    return building == Building::Bridge && piece == "deck";
}

// The name is not checked against any building, so an unknown one counts as Drop; HasPiece is the
// test for whether it exists.
BuildingArt::PieceKind BuildingArt::KindOf(std::string_view piece) {
    if (piece == "clear")
        return PieceKind::Clear;
    if (piece == "flatten")
        return PieceKind::Flatten;
    return PieceKind::Drop;
}

// Joins the names in table order; the house gives "clear, walls, roof, flatten".
std::string BuildingArt::PieceList(Building building) {
    std::string list;
    for (std::string_view name : PiecesOf(building)) {
        if (!list.empty())
            list += ", ";
        list += name;
    }
    return list;
}

// Everything hangs under the ground object, so moving or hiding that takes the whole site along.
// The heaps are also returned one by one, as plain pointers to its children, so a caller can
// handle each apart from the rest.
BuildingArt::Site BuildingArt::BuildSite(Building building, engine::SceneObject& parent, const Vector3& at,
                                         LevelBuildContext& context) {
    const SiteShape shape = ShapeOf(building);
    engine::SceneObject& ground = PieceObject("Site", at, parent, context);
    // Raised by half its thickness, the ground lies on the site's origin, from 0 to 0.12, instead
    // of being half sunk.
    AddParts(ground, {{"Ground", Meshes().Box(shape.ground), kTrodden, {0.0f, shape.ground.y * 0.5f, 0.0f}}},
             context);
    // A post at each corner and a stack of planks at the front.
    const float x = shape.ground.x * 0.5f;
    const float z = shape.ground.z * 0.5f;
    for (const Vector3 corner : {Vector3{-x, 0, -z}, Vector3{x, 0, -z}, Vector3{-x, 0, z}, Vector3{x, 0, z}})
        AddParts(ground, {{"Post", Meshes().Box({0.25f, 1.0f, 0.25f}), kFence, corner + Vector3{0, 0.5f, 0}}},
                 context);
    // Placed by fractions of the half size so that it suits each site: on the house's ground of
    // 5.2 by 4.8 it lies at x 1.43, z -1.8.
    AddParts(ground, {{"Planks", Meshes().Box({1.4f, 0.35f, 0.6f}), kPlanks, {x * 0.55f, 0.3f, -z * 0.75f}}},
             context);
    Site site{ground, {}};
    for (const Vector3& heap : shape.heaps) {
        // Each heap has an object of its own with its origin at the foot, so scaling that object
        // would sink the heap into the ground rather than shrink it about its middle.
        engine::SceneObject& dirt = PieceObject("Dirt", heap, ground, context);
        AddParts(dirt, {{"Heap", Meshes().Cone(0.7f, 0.7f, 7), kDirt, {0.0f, 0.35f, 0.0f}}}, context);
        site.dirt.push_back(&dirt);
    }
    return site;
}

engine::SceneObject& BuildingArt::BuildPiece(Building building, std::string_view piece, int index, int count,
                                             float span, engine::SceneObject& parent,
                                             LevelBuildContext& context) {
    std::string name(piece);
    // Only the object's name is capitalised, "walls" to "Walls"; the parts are still chosen by the
    // name as given. The arithmetic needs a first letter from a to z, as the tables have.
    if (!name.empty())
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    engine::SceneObject& object = PieceObject(name, PiecePlace(building, piece), parent, context);
    switch (building) {
        case Building::House:
            BuildHouse(object, piece, context);
            break;
        case Building::Bridge:
            BuildBridge(object, piece, index, count, span, context);
            break;
        case Building::Wonder:
            BuildWonder(object, piece, context);
            break;
    }
    return object;
}

// Adds what belongs to the finished look alone. Only the wonder returns an object, an empty one
// the caller can fill; null for the bridge does not mean that nothing was added, since its
// lanterns are already in place.
engine::SceneObject* BuildingArt::BuildOrnaments(Building building, float span, engine::SceneObject& ready,
                                                 LevelBuildContext& context) {
    if (building == Building::Bridge) {
        // A lantern on each side of the bridge's west head.
        for (const float z : {-kDeckWidth * 0.5f, kDeckWidth * 0.5f}) {
            // The lanterns stand 0.3 beyond the deck's end: with a span of 10 the post's centre is
            // at x -5.3 and its near side at -5.175, clear of the deck at -5.
            engine::SceneObject& lantern =
                PieceObject("Lantern", {-span * 0.5f - 0.3f, 0.0f, z}, ready, context);
            AddParts(lantern,
                     {{"Post", Meshes().Box({0.25f, 2.2f, 0.25f}), kPile, {0.0f, 1.1f, 0.0f}},
                      {"Light", Meshes().Box({0.5f, 0.5f, 0.5f}), kLantern, {0.0f, 2.4f, 0.0f}}},
                     context);
        }
        return nullptr;
    }
    // This height lies partway up the spire, which runs from 6.2 to 8.4, so it has to follow if
    // the pieces below change.
    if (building == Building::Wonder)
        return &PieceObject("Crown", {0.0f, 7.6f, 0.0f}, ready, context);
    return nullptr;
}

engine::SceneObject& BuildingArt::BuildSmoke(engine::SceneObject& parent, LevelBuildContext& context) {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 14;
    // Start and end colours differ only in alpha, so the puff fades without changing its tint
    // while it grows from 0.7 to 1.2.
    burst.startColor = {0.86f, 0.82f, 0.74f, 0.9f};
    burst.endColor = {0.86f, 0.82f, 0.74f, 0.0f};
    burst.minSpeed = 1.5f;
    burst.maxSpeed = 3.5f;
    burst.spreadDegrees = 80.0f;
    burst.gravity = 1.0f;
    burst.minLifetime = 0.5f;
    burst.maxLifetime = 0.9f;
    burst.startSize = 0.7f;
    burst.endSize = 1.2f;
    return AddBurstTemplate(parent, "Smoke", burst, context);
}

// Unlike the smoke, these particles shrink as they fade, from 0.45 to 0.1, and turn from gold to a
// paler yellow; they are also faster.
engine::SceneObject& BuildingArt::BuildSparkle(engine::SceneObject& parent, LevelBuildContext& context) {
    engine::render::ParticleBurst::Settings burst;
    burst.count = 18;
    burst.startColor = kGold;
    burst.endColor = {1.0f, 0.95f, 0.70f, 0.0f};
    burst.minSpeed = 3.0f;
    burst.maxSpeed = 6.0f;
    burst.spreadDegrees = 180.0f;
    burst.gravity = 4.0f;
    burst.minLifetime = 0.5f;
    burst.maxLifetime = 1.0f;
    burst.startSize = 0.45f;
    burst.endSize = 0.1f;
    return AddBurstTemplate(parent, "Sparkle", burst, context);
}

}  // namespace crownfield
