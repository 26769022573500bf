#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace crownfield {

// What every dialog of the heads-up display is made of: a dimmed full-screen overlay (the faded,
// touch-blocking group), a centred panel with a title, and a button at the bottom that closes it. The
// panel shrinks to fit a screen narrower than itself.
struct DialogFrame {
    engine::SceneObject* root = nullptr;
    engine::ui::CanvasGroup* overlay = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::ui::Button* closeButton = nullptr;

    static DialogFrame Build(engine::SceneObject& parent, std::string name, std::string title,
                             std::string closeCaption, engine::Vector2 panelSize);
};

}  // namespace crownfield
