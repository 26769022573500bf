#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"

namespace crownfield {

// The "UI" layer, where every interface element of the game lies.
engine::LayerMask InterfaceLayers();

// Whether the screen point lies over an interface element on a layer of `layers`. Without an event
// system (a scene with no interface) nothing is in the way.
bool PointOverInterface(engine::Vector2 screenPoint, engine::LayerMask layers);

}  // namespace crownfield
