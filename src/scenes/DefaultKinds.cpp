#include "scenes/DefaultKinds.h"

#include "game/CameraBuilder.h"
#include "ui/CanvasBuilder.h"
#include "resources/CollectibleBuilder.h"
#include "game/DirectionalLightBuilder.h"
#include "idle/EconomyBuilder.h"
#include "tiles/FlagBuilder.h"
#include "game/GameManagerBuilder.h"
#include "ui/HeadsUpBuilder.h"
#include "player/HeroBuilder.h"
#include "interaction/InteractionZoneBuilder.h"
#include "ui/LabelBuilder.h"
#include "tiles/LandTileBuilder.h"
#include "ui/LevelUpDialogBuilder.h"
#include "ui/PanelBuilder.h"
#include "tiles/RockBuilder.h"
#include "game/SettingsDialogBuilder.h"
#include "tiles/TreeBuilder.h"
#include "tiles/WalkableSurfaceBuilder.h"

namespace crownfield {

KindRegistry DefaultKinds() {
    KindRegistry kinds;
    // The map.
    kinds.Register<LandTileBuilder>("landTile");
    kinds.Register<WalkableSurfaceBuilder>("walkableSurface");
    // Decorations.
    kinds.Register<TreeBuilder>("tree");
    kinds.Register<RockBuilder>("rock");
    kinds.Register<FlagBuilder>("flag");
    // Camera and light.
    kinds.Register<CameraBuilder>("camera");
    kinds.Register<DirectionalLightBuilder>("directionalLight");
    // Interface.
    kinds.Register<CanvasBuilder>("canvas");
    kinds.Register<PanelBuilder>("panel");
    kinds.Register<LabelBuilder>("label");
    kinds.Register<HeadsUpBuilder>("headsUp");
    kinds.Register<LevelUpDialogBuilder>("levelUpDialog");
    kinds.Register<SettingsDialogBuilder>("settingsDialog");
    // The economy and the game flow.
    kinds.Register<EconomyBuilder>("economy");
    kinds.Register<GameManagerBuilder>("gameManager");
    // The hero, the things it picks up and the zones it stands in.
    kinds.Register<HeroBuilder>("hero");
    kinds.Register<CollectibleBuilder>("collectible");
    kinds.Register<InteractionZoneBuilder>("interactionZone");
    return kinds;
}

}  // namespace crownfield
