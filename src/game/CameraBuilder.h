#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "camera": a perspective camera at "position" looking at "lookAt".
//   fieldOfView   vertical, degrees, between 1 and 179 (default 50)
//   nearClip, farClip   (defaults 3 and 5000; far beyond near)
//   clearColor    optional sky colour
//   main          tagged "MainCamera" (default true)
//   follow        optional: the hero entry the camera follows, keeping the offset it is placed at from
//                 the hero's starting point
//   followSmoothTime   seconds to close most of the gap to the hero (default 0.2)
class CameraBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
