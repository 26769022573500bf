#include "content/DefaultKinds.h"

#include "content/CameraBuilder.h"
#include "content/CanvasBuilder.h"
#include "content/DirectionalLightBuilder.h"
#include "content/FlagBuilder.h"
#include "content/LabelBuilder.h"
#include "content/LandTileBuilder.h"
#include "content/PanelBuilder.h"
#include "content/RockBuilder.h"
#include "content/TreeBuilder.h"

namespace crownfield {

KindRegistry DefaultKinds() {
    KindRegistry kinds;
    // The map.
    kinds.Register<LandTileBuilder>("landTile");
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
    return kinds;
}

}  // namespace crownfield
