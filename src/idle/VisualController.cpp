/*
 * Turns a level into visibility: one range check per refresh, applied to each listed object that
 * still resolves.
 */
#include "idle/VisualController.h"

#include <algorithm>

namespace IdleFramework {

void VisualController::SetLevelRange(int minLevel, int maxLevel) {
    minLevel_ = std::max(minLevel, 0);
    // Only -1 stays as the open bound: (5, 3) becomes 5..5, and so does (5, -2).
    maxLevel_ = maxLevel == -1 ? -1 : std::max(maxLevel, minLevel_);
}

bool VisualController::IsShown() const {
    const int level = CurrentLevel();
    return level >= minLevel_ && (maxLevel_ < 0 || level <= maxLevel_);
}

void VisualController::UpdateState() {
    const bool shown = IsShown();
    for (const auto& handle : shownObjects_) {
        if (engine::SceneObject* object = handle.Get())
            object->SetActive(shown);
    }
}

}  // namespace IdleFramework
