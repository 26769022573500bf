#include "content/LevelData.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace crownfield {

void LevelData::Build(engine::World& world) const {
    LevelBuildContext context(world);
    for (const LevelEntry& entry : entries_)
        BuildEntry(entry, nullptr, context);
    context.RunLinks();
}

namespace {

// Every number of a level is within the world's bound, but offsets add up along "children": an object
// that still ends up outside the world (where physics and navigation fail) is left out, with its
// children.
bool LiesInTheWorld(const engine::SceneObject& object, const std::string& path) {
    const engine::Vector3 position = object.GetTransform().GetPosition();
    const float bound = LevelNode::kWorldBound;
    if (std::fabs(position.x) <= bound && std::fabs(position.y) <= bound && std::fabs(position.z) <= bound)
        return true;
    engine::Log::Error("[Level] " + path + ": the object lies outside the world (its children add up to " +
                       "more than ±" + std::to_string(static_cast<long long>(bound)) + "); it is left out");
    return false;
}

}  // namespace

void LevelData::BuildEntry(const LevelEntry& entry, engine::SceneObject* parent, LevelBuildContext& context) {
    context.SetParent(parent);
    engine::SceneObject* built = entry.build(context);
    if (built != nullptr && !LiesInTheWorld(*built, entry.path)) {
        context.GetWorld().Destroy(*built);
        return;
    }
    engine::SceneObject* childParent = built != nullptr ? built : parent;
    for (const LevelEntry& child : entry.children)
        BuildEntry(child, childParent, context);
}

}  // namespace crownfield
