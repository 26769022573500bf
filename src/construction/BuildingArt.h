#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

// The looks of what a construction site raises, in low-poly parts: the site (trodden ground, a fence,
// stacks of material, heaps of dirt), the pieces that appear one by one, the finished building and the
// effects. Every building stands on its object's origin at ground level and faces south (-z), towards
// the camera; a bridge spans `span` units along x, from west to east.
//
// A building's pieces are named: "clear" (the heaps of dirt are cleared away) and "flatten" (the site
// is flattened and taken away) belong to every building; the others drop into place:
//   house    walls (with the door and windows), roof (with the chimney)
//   bridge   piles, deck (may repeat: n decks are n sections of the span, west to east), rails
//   wonder   base, columns, dome, spire
class BuildingArt {
public:
    enum class Building { House, Bridge, Wonder };
    enum class PieceKind { Clear, Drop, Flatten };

    struct Site {
        engine::SceneObject& ground;
        std::vector<engine::SceneObject*> dirt;
    };

    static std::span<const std::string_view> BuildingNames();
    static std::optional<Building> Named(std::string_view name);
    static std::string_view NameOf(Building building);
    // Every piece the building knows, clear and flatten included.
    static std::span<const std::string_view> PieceNames(Building building);
    static bool HasPiece(Building building, std::string_view piece);
    // Whether the piece may be listed more than once.
    static bool Repeats(Building building, std::string_view piece);
    static PieceKind KindOf(std::string_view piece);
    // "walls, roof, clear, flatten", for error messages.
    static std::string PieceList(Building building);

    // The site under `parent` at `at`, with its heaps of dirt.
    static Site BuildSite(Building building, engine::SceneObject& parent, const engine::Vector3& at,
                          LevelBuildContext& context);
    // A dropping piece under `parent`, its object at the piece's built place; `index` of `count` counts
    // the pieces of the same name (the sections of a deck).
    static engine::SceneObject& BuildPiece(Building building, std::string_view piece, int index, int count,
                                           float span, engine::SceneObject& parent,
                                           LevelBuildContext& context);
    // What the finished building has besides its pieces (a bridge's lanterns, the point a wonder's
    // effects burst around); returns that point's object for a wonder, else nullptr.
    static engine::SceneObject* BuildOrnaments(Building building, float span, engine::SceneObject& ready,
                                               LevelBuildContext& context);
    // Inactive effect templates under `parent`: the puff of a landing piece, the sparkle of a wonder.
    static engine::SceneObject& BuildSmoke(engine::SceneObject& parent, LevelBuildContext& context);
    static engine::SceneObject& BuildSparkle(engine::SceneObject& parent, LevelBuildContext& context);
};

}  // namespace crownfield
