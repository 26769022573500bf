#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace crownfield {

// One upgrade on an interface panel: its caption over its value, what the next level adds, the level in
// the corner, and a buy button with the price in money.
struct UpgradeCard {
    static constexpr engine::Vector2 SIZE{210.0f, 170.0f};

    engine::SceneObject* root = nullptr;
    engine::ui::Text* value = nullptr;
    engine::ui::Text* increase = nullptr;
    engine::ui::Text* level = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Button* buy = nullptr;

    // The card under `parent`, its anchor and pivot at `anchor`, at `position` from it.
    static UpgradeCard Build(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                             engine::Vector2 anchor, engine::Vector2 position);
};

}  // namespace crownfield
