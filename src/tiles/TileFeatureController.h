#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "tiles/TileController.h"

namespace crownfield {

// Content of the map that belongs to land (trees, a house, a resource node's place): shown only while
// its tile, or every tile of its list, is open (unlocked and active in the scene), with an optional hint
// (a sign) shown in its place until then. Evaluated every frame; what belongs to the feature (a resource
// node on the same object) reads the last evaluation through Unlocked().
//
// Without content, or with neither a tile nor a list, the feature does nothing and stays as built. An
// empty entry of the list (a tile that was never linked or is gone) keeps the feature hidden.
class TileFeatureController : public engine::Component {
public:
    // The last evaluation.
    bool Unlocked() const { return unlocked_; }

    TileController* Tile() const { return tile_.Get(); }
    void SetTile(TileController* tile) { tile_ = tile; }
    const std::vector<engine::Handle<TileController>>& Tiles() const { return tiles_; }
    // Adds an entry to the list; nullptr adds an empty entry.
    void AddTile(TileController* tile) { tiles_.emplace_back(tile); }
    // Replaces the list's entry at `index`; nothing past the end of the list.
    void SetTileAt(size_t index, TileController* tile) {
        if (index < tiles_.size())
            tiles_[index] = tile;
    }
    engine::SceneObject* Content() const { return content_.Get(); }
    void SetContent(engine::SceneObject* content) { content_ = content; }
    engine::SceneObject* Hint() const { return hint_.Get(); }
    void SetHint(engine::SceneObject* hint) { hint_ = hint; }

    // The layers the feature's tiles are found on: the configured mask, or the layer named "Tile" when
    // none is configured (looked up once and kept).
    engine::LayerMask LayerMask() const;
    void SetLayerMask(engine::LayerMask mask) { layerMask_ = mask; }

    // Evaluates the tiles and shows the content or the hint accordingly (each changed only when it
    // differs).
    void UpdateState();

protected:
    void Update() override { UpdateState(); }

private:
    bool EvaluateTiles() const;

    engine::Handle<TileController> tile_;
    std::vector<engine::Handle<TileController>> tiles_;
    engine::Handle<engine::SceneObject> content_;
    engine::Handle<engine::SceneObject> hint_;
    engine::LayerMask layerMask_ = engine::LayerMask::Nothing();
    mutable std::optional<engine::LayerMask> tileLayer_;
    bool unlocked_ = false;
};

}  // namespace crownfield
