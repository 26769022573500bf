#pragma once

#include <optional>

#include "content/LevelBuildContext.h"
#include "content/LevelNode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

// A fixed camera shot of the camera rig, read from an entry's object field:
//   position      where the camera stands (world)
//   lookAt        the point it looks at (world; must differ from position)
//   fieldOfView   degrees (default 50, 1 to 179)
//   blend         real seconds the camera takes to get there and back (default 0.8, not negative)
// The shot is an object of its own, switched off when built; whoever owns it switches it on and off.
struct CameraShotPrefab {
    // Above the cameras of the level, which stay at 0.
    static constexpr int PRIORITY = 10;

    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
    float fieldOfView = 50.0f;
    float blend = 0.8f;

    // The shot in `entry`'s field `field`; nothing when the field is absent.
    static std::optional<CameraShotPrefab> Read(LevelNode& entry, std::string_view field);
    // Under `parent`, placed in the world.
    engine::SceneObject& Build(LevelBuildContext& context, engine::SceneObject& parent) const;
};

}  // namespace crownfield
