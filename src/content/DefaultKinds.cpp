/*
 * Fills a registry that maps the "kind" text of level entries to the prefab builders that read
 * them. Each call returns a separate registry by value, so a caller can add kinds to its own
 * without changing another. The names must differ from each other, because Register keeps the
 * first builder and answers a repeat with false, which is not looked at here.
 */
#include "content/DefaultKinds.h"

#include "content/CameraBuilder.h"
#include "content/CanvasBuilder.h"
#include "content/CollectibleBuilder.h"
#include "content/DirectionalLightBuilder.h"
#include "content/EconomyBuilder.h"
#include "content/FlagBuilder.h"
#include "content/GameManagerBuilder.h"
#include "content/HeadsUpBuilder.h"
#include "content/HeroBuilder.h"
#include "content/InteractionZoneBuilder.h"
#include "content/LabelBuilder.h"
#include "content/LandTileBuilder.h"
#include "content/LevelUpDialogBuilder.h"
#include "content/PanelBuilder.h"
#include "content/RockBuilder.h"
#include "content/SettingsDialogBuilder.h"
#include "content/TreeBuilder.h"
#include "content/WalkableSurfaceBuilder.h"

namespace crownfield {

// The names are part of the level format: after a rename, entries that still use the old name are
// reported as an unknown kind. The order of the calls has no effect on lookups, as the registry
// keeps its kinds sorted by name.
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
    // Only builders have been added; the summary lines and invariant checks are left for others to
    // fill.
    return kinds;
}

}  // namespace crownfield
