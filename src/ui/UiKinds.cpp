/*
 * Ties the kind names that level entries use to the builders that read them.
 */
#include "ui/UiKinds.h"

#include "content/KindRegistry.h"
#include "ui/CanvasBuilder.h"
#include "ui/HeadsUpBuilder.h"
#include "ui/LabelBuilder.h"
#include "ui/LevelUpDialogBuilder.h"
#include "ui/PanelBuilder.h"
#include "ui/SafeAreaBuilder.h"

namespace crownfield::ui {

void RegisterKinds(KindRegistry& kinds) {
    // The strings are part of the level format: changing one leaves the entries that use it
    // without their builder.
    kinds.Register<CanvasBuilder>("canvas");
    kinds.Register<SafeAreaBuilder>("safeArea");
    kinds.Register<PanelBuilder>("panel");
    kinds.Register<LabelBuilder>("label");
    kinds.Register<HeadsUpBuilder>("headsUp");
    kinds.Register<LevelUpDialogBuilder>("levelUpDialog");
}

}  // namespace crownfield::ui
