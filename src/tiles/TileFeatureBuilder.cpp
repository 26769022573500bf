/*
 * Splits a tile feature entry into reading and building: mistakes are reported while reading, and
 * the returned step creates the objects from the values read.
 */
#include "tiles/TileFeatureBuilder.h"

#include "content/Placement.h"
#include "engine/core/SceneObject.h"
#include "tiles/TileFeaturePrefab.h"

namespace crownfield {

BuildStep TileFeatureBuilder::Read(LevelNode& entry) const {
    const Placement placement = Placement::Read(entry);
    const TileFeaturePrefab feature = TileFeaturePrefab::Read(entry);
    if (!feature.Any())
        entry.Error("tile", "a tile feature needs a 'tile' or 'tiles' to appear with");
    // Captures by copy, because the step runs after Read's locals are gone.
    return [=](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject& object = context.CreateObject("Tile Feature");
        placement.ApplyTo(object.GetTransform());
        engine::SceneObject& content = context.CreateChild("Content", object);
        feature.AddTo(object, content, context);
        return &content;
    };
}

}  // namespace crownfield
