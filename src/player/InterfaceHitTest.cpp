/*
 * Tests whether a screen point hits the interface on the given layers; with no event system in the
 * active world, nothing counts as hit.
 */
#include "player/InterfaceHitTest.h"

#include "engine/core/ActiveWorld.h"
#include "engine/ui/EventSystem.h"
#include "ui/GuiRaycast.h"

namespace crownfield {

engine::LayerMask InterfaceLayers() {
    return {engine::Layers::GetMask({"UI"})};
}

bool PointOverInterface(engine::Vector2 screenPoint, engine::LayerMask layers) {
    if (engine::ActiveWorld::Find<engine::ui::EventSystem>() == nullptr)
        return false;
    return GuiRaycast::PointOverGui(screenPoint, layers);
}

}  // namespace crownfield
