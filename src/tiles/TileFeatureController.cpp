/*
 * Decides each frame whether a feature's tiles are all open and switches its content and hint to
 * match.
 */
#include "tiles/TileFeatureController.h"

#include "tiles/ShowWhen.h"

namespace crownfield {

engine::LayerMask TileFeatureController::LayerMask() const {
    // A mask without bits counts as not configured.
    if (layerMask_.bits != 0)
        return layerMask_;
    if (!tileLayer_)
        tileLayer_ = engine::LayerMask{engine::Layers::GetMask({"Tile"})};
    return *tileLayer_;
}

void TileFeatureController::UpdateState() {
    engine::SceneObject* content = content_.Get();
    if (content == nullptr || (!tile_ && tiles_.empty()))
        return;
    unlocked_ = EvaluateTiles();
    ShowWhen(content, unlocked_);
    ShowWhen(hint_.Get(), !unlocked_);
}

bool TileFeatureController::EvaluateTiles() const {
    // An unset single tile is passed over, while an empty entry in the list below counts as
    // closed.
    if (tile_ && !tile_->IsOpen())
        return false;
    for (const engine::Handle<TileController>& entry : tiles_) {
        const TileController* tile = entry.Get();
        if (tile == nullptr || !tile->IsOpen())
            return false;
    }
    return true;
}

}  // namespace crownfield
