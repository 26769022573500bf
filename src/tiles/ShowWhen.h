#pragma once

#include "engine/core/SceneObject.h"

namespace crownfield {

// Makes `look` active exactly when `shown`, touching it only when that changes (a change runs its enable
// or disable hooks). Nothing for nullptr.
inline void ShowWhen(engine::SceneObject* look, bool shown) {
    if (look != nullptr && look->IsActiveSelf() != shown)
        look->SetActive(shown);
}

}  // namespace crownfield
