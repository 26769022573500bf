#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// Kind "cameraZone": a round zone with a faint disc; while the hero stands in it the camera takes the
// zone's own shot (TriggerCameraController).
//   position, rotation, scale   see Placement
//   radius     of the zone (default 3, above 0)
//   timeout    seconds the hero stands in it before the shot (default 0.3)
//   camera     the shot (CameraShotPrefab: position, lookAt, fieldOfView, blend), required
class CameraZoneBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

// Kind "wonderHint": a round zone that shows a hint of what is to come once per entry: the hint (a
// golden ghost of the building, `hint` {position, scale}) grows while the camera takes the shot, which
// follows the hint at the offset it is placed at; after `delay` real seconds (default 5) it ends by itself.
//   position, rotation, scale, radius, timeout, camera   as for cameraZone
class WonderHintBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
