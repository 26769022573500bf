#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/LevelBuildContext.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"

namespace crownfield {

class ResourceVisualController;

// The low-poly looks of the resource nodes the level places: each type's model variants (their pieces on
// the layer "Fragment", their obstacles marked to go at depletion), the looks component that brings them
// to life, the burst shown at a hit, and the pieces thrown out in the colour of their currency.
class ResourceNodeArt {
public:
    enum class Type { Tree, WoodPile, CropField, IronMine };

    // The level's name of each type ("tree", "woodPile", "cropField", "ironMine").
    static std::span<const std::string_view> TypeNames();
    static Type TypeNamed(std::string_view name);
    // The names of the type's model variants; the first is the default.
    static std::span<const std::string_view> Variants(Type type);
    static bool HasVariant(Type type, std::string_view variant);
    // "pine, oak", for messages.
    static std::string VariantList(Type type);

    // Every variant of `type` under `visualTemplate`, each an object named after its variant.
    static void BuildVariants(Type type, engine::SceneObject& visualTemplate, LevelBuildContext& context);
    // The type's looks on the node's object, keeping `variant` of `visualTemplate`.
    static ResourceVisualController& AddLooks(Type type, engine::SceneObject& node,
                                              engine::SceneObject& visualTemplate,
                                              const std::string& variant);
    // An inactive burst under `node`, copied at every hit.
    static engine::SceneObject& BuildHitEffect(Type type, engine::SceneObject& node,
                                               LevelBuildContext& context);
    // An inactive collectible under `node`: a small chunk tagged "Ore" with its pick-up volume and its
    // body, coloured for `currencyId`.
    static engine::SceneObject& BuildPiece(const std::string& currencyId, engine::SceneObject& node,
                                           LevelBuildContext& context);
    // The colour the pieces and signs of a currency wear (wood brown, food golden, iron grey; others
    // white).
    static engine::Color CurrencyColor(std::string_view currencyId);
};

}  // namespace crownfield
