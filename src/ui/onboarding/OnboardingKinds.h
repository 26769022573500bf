#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::ui::onboarding {

// Kinds "tutorial", "canvasStates", "cameraZone" and "wonderHint".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::ui::onboarding
