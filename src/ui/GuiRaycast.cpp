/*
 * Asks the running game's event system what lies under a screen point and drops the hits outside
 * the layer mask. Both functions work on one shared list, so a call to PointOverGui also
 * overwrites the result of an earlier RaycastGui.
 */
#include "ui/GuiRaycast.h"

#include "engine/core/ActiveWorld.h"
#include "engine/platform/Log.h"

namespace crownfield::GuiRaycast {

namespace {

constexpr size_t kResultCapacity = 10;

std::vector<engine::ui::RaycastResult>& SharedResults() {
    static std::vector<engine::ui::RaycastResult> results = [] {
        std::vector<engine::ui::RaycastResult> list;
        // Reserved once and kept between calls, since clearing a vector keeps its capacity; more
        // than 10 hits simply make it grow.
        list.reserve(kResultCapacity);
        return list;
    }();
    return results;
}

}  // namespace

const std::vector<engine::ui::RaycastResult>& RaycastGui(engine::Vector2 screenPosition,
                                                         engine::LayerMask mask) {
    std::vector<engine::ui::RaycastResult>& results = SharedResults();
    // Cleared before the event system is looked up, so the error path returns an empty list and
    // not the previous hits.
    results.clear();
    const auto* events = engine::ActiveWorld::Find<engine::ui::EventSystem>();
    if (events == nullptr) {
        engine::Log::Error(NO_EVENT_SYSTEM_ERROR);
        return results;
    }
    events->RaycastAll(screenPosition, results);
    // Erasing keeps the remaining hits in their order.
    std::erase_if(results,
                  [mask](const engine::ui::RaycastResult& hit) { return !mask.Contains(hit.layer); });
    return results;
}

bool PointOverGui(engine::Vector2 screenPosition, engine::LayerMask mask) {
    return !RaycastGui(screenPosition, mask).empty();
}

}  // namespace crownfield::GuiRaycast
