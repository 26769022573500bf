#pragma once

#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace crownfield::GuiRaycast {

inline constexpr const char* NO_EVENT_SYSTEM_ERROR =
    "Failed to RaycastGui because your scene doesn't have an event system! The interface system of the "
    "frontend makes one; a test makes one with engine::ui::EventSystem or engine::ui::UiSystem.";

// The interface elements of the running game (see engine::ActiveWorld) under a screen point (pixels,
// bottom left) whose objects lie on a layer of `mask`, topmost first. The list is shared and valid until
// the next call.
const std::vector<engine::ui::RaycastResult>& RaycastGui(engine::Vector2 screenPosition,
                                                         engine::LayerMask mask);
// Whether any such element is under the point; callers pass the "UI" layer or a configured mask.
bool PointOverGui(engine::Vector2 screenPosition, engine::LayerMask mask);

}  // namespace crownfield::GuiRaycast
