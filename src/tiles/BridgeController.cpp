/*
 * Mirrors the tile's unlocked flag in a saved record: Awake finds the tile, Update marks the
 * record dirty when the flag differs from the last one seen, and saving and loading pass the flag
 * from and to the tile.
 */
#include "tiles/BridgeController.h"

#include "engine/core/SceneObject.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

void BridgeController::Awake() {
    tile_ = GetObject().GetComponentInParent<TileController>();
    if (const TileController* tile = tile_.Get())
        unlocked_ = tile->Unlocked();
    SaveManager<SaveData>::AddListener(this);
}

void BridgeController::Update() {
    const TileController* tile = tile_.Get();
    if (tile == nullptr || tile->Unlocked() == unlocked_)
        return;
    unlocked_ = tile->Unlocked();
    SaveManager<SaveData>::SetDirty(this);
}

void BridgeController::SaveState(SavedEntityData& entry) {
    if (const TileController* tile = tile_.Get())
        entry.SetValue(UNLOCKED_KEY, tile->Unlocked());
}

void BridgeController::LoadSavedState(SavedEntityData& entry) {
    TileController* tile = tile_.Get();
    if (tile == nullptr)
        return;
    tile->RestoreUnlocked(entry.GetValue(UNLOCKED_KEY, tile->Unlocked()));
    // Matching the restored flag keeps the next Update from taking the load for a change.
    unlocked_ = tile->Unlocked();
}

}  // namespace crownfield
