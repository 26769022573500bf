#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

class CollectibleController;

// A collector touched a piece: the piece and where it should fly to.
using CollectOreEvent = engine::Event<CollectibleController&, engine::SceneObject&>;

}  // namespace crownfield
