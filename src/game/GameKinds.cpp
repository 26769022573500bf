/*
 * Ties the kind names used in level entries to the builders that read them; changing a string here
 * leaves entries with the old name without their builder.
 */
#include "game/GameKinds.h"

#include "content/KindRegistry.h"
#include "game/CameraBuilder.h"
#include "game/DirectionalLightBuilder.h"
#include "game/GameManagerBuilder.h"
#include "game/SettingsDialogBuilder.h"

namespace crownfield::game {

void RegisterKinds(KindRegistry& kinds) {
    kinds.Register<GameManagerBuilder>("gameManager");
    kinds.Register<CameraBuilder>("camera");
    kinds.Register<DirectionalLightBuilder>("directionalLight");
    kinds.Register<SettingsDialogBuilder>("settingsDialog");
}

}  // namespace crownfield::game
