/*
 * Reads the tile spacing and returns a step that creates an object carrying the field component.
 * The spacing is set right after the component is added, replacing its default.
 */
#include "tiles/WalkableSurfaceBuilder.h"

#include "content/Placement.h"
#include "engine/core/SceneObject.h"
#include "tiles/WalkableTileField.h"

namespace crownfield {

BuildStep WalkableSurfaceBuilder::Read(LevelNode& entry) const {
    const float spacing = ReadPositive(entry, "tileSpacing", TileController::STANDARD_SIZE);
    return [spacing](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Walkable Surface");
        object.AddComponent<WalkableTileField>().landTileSize = spacing;
        return &object;
    };
}

}  // namespace crownfield
