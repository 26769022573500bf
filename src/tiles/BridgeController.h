#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "save/ISavedEntityListener.h"
#include "tiles/TileController.h"

namespace crownfield {

// Keeps the unlocked flag of the bridge's tile (on its object or the nearest ancestor) in a saved record
// of its own as well, under "unlocked", and restores the tile from it. The restore is a load: the flag
// and the looks at once, no unlock event, no rise, nothing counted or rewarded again.
//
// Sits on an object of its own under the tile, not in the tile's content (which is inactive while the
// tile is locked), with its own saved entity: being below the tile, it is loaded after the tile's record,
// so its flag is the one that stays.
class BridgeController : public engine::Component, public ISavedEntityListener {
public:
    static constexpr const char* UNLOCKED_KEY = "unlocked";

    TileController* Tile() const { return tile_.Get(); }

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<TileController> tile_;
    bool unlocked_ = false;
};

}  // namespace crownfield
