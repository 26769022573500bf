#include "content/LevelData.h"

namespace crownfield {

void LevelData::Build(engine::World& world) const {
    LevelBuildContext context(world);
    for (const LevelEntry& entry : entries_)
        BuildEntry(entry, nullptr, context);
    context.RunLinks();
}

void LevelData::BuildEntry(const LevelEntry& entry, engine::SceneObject* parent, LevelBuildContext& context) {
    context.SetParent(parent);
    engine::SceneObject* built = entry.build(context);
    engine::SceneObject* childParent = built != nullptr ? built : parent;
    for (const LevelEntry& child : entry.children)
        BuildEntry(child, childParent, context);
}

}  // namespace crownfield
