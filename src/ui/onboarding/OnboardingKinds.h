#pragma once

namespace crownfield {
class KindRegistry;
}

namespace crownfield::ui::onboarding {

// Kinds "canvasStates", "cameraZone" and "wonderHint".
void RegisterKinds(KindRegistry& kinds);

}  // namespace crownfield::ui::onboarding
