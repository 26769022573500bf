#pragma once

#include <string_view>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

// The looks of the logistics buildings: low-poly primitives whose roofs and trims take their kingdom's
// main colour (their parts go into `styled`, named for the main colour group), the rest in timber and
// stone.
namespace StorageArt {

// The colour of a resource's goods (logs, crops, ore), by the currency's icon: the bundle a worker
// carries and the pile by a shed.
engine::Color GoodsColor(std::string_view icon);

// An open-fronted shed of `size` (width, height, depth) on `parent`'s origin, its front towards +z,
// with a pile of its goods inside; it blocks the hero as a box of its size.
void BuildShed(LevelBuildContext& context, engine::SceneObject& parent, engine::Vector3 size,
               engine::Color goods, std::vector<engine::render::MeshRenderer*>& styled);

// A market stall: a counter under an awning striped in the style's colour, a crate beside it.
void BuildStall(LevelBuildContext& context, engine::SceneObject& parent,
                std::vector<engine::render::MeshRenderer*>& styled);

// A small cottage: walls, a pitched roof in the style's colour, a door and a chimney.
void BuildCottage(LevelBuildContext& context, engine::SceneObject& parent,
                  std::vector<engine::render::MeshRenderer*>& styled);

// Marks `part` as a part of the main colour group and adds it to `styled`.
engine::render::MeshRenderer& Styled(engine::render::MeshRenderer& part,
                                     std::vector<engine::render::MeshRenderer*>& styled);

}  // namespace StorageArt

}  // namespace crownfield
