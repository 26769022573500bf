/*
 * Registers the builders of the onboarding kinds under the names that level entries use, so a
 * level naming one of them gets the matching builder.
 */
#include "ui/onboarding/OnboardingKinds.h"

#include "content/KindRegistry.h"
#include "ui/onboarding/CameraZoneBuilder.h"
#include "ui/onboarding/CanvasStatesBuilder.h"
#include "ui/onboarding/OnboardingBuilder.h"

namespace crownfield::ui::onboarding {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<CanvasStatesBuilder>("canvasStates");
    kinds.Register<CameraZoneBuilder>("cameraZone");
    kinds.Register<WonderHintBuilder>("wonderHint");
    kinds.Register<OnboardingBuilder>("tutorial");
}

}  // namespace crownfield::ui::onboarding
