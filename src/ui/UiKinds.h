#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::ui {

// The interface's kinds: canvases with their panels and labels, the economy's heads-up display and its
// level-up dialog.
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::ui
