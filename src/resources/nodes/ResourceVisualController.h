#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenHandle.h"
#include "resources/ResourceEvents.h"
#include "resources/nodes/ResourceController.h"

namespace crownfield {

// What a resource node looks like when things happen to it; the shared part of the tree, wood pile, crop
// field and mine looks, which sit next to the node's ResourceController and differ only in their Style.
//
// At creation it keeps the model variant named Variant() among the children of `content` (the
// node's visual template) and destroys the others. At the first hit on a fresh visual it gathers the
// visual's pieces (its objects on the layer "Fragment") and sheds them as hits are taken, so the last hit
// sheds the last pieces. Hits may shake the visual and show a hit effect 2 units up; collectibles start 1
// unit up, a little scattered, and are thrown upwards. A visual that grows back (any spawn but the
// first) springs in from nothing, 0 -> 1.3 -> 1.
//
// Listens to the node while enabled.
class ResourceVisualController : public engine::Component {
public:
    static constexpr const char* FRAGMENT_LAYER = "Fragment";
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90.0f;
    static constexpr float HIT_FX_HEIGHT = 2.0f;
    static constexpr float COLLECTIBLE_HEIGHT = 1.0f;
    static constexpr float COLLECTIBLE_IMPULSE = 10.0f;
    // A shed piece waits this long (falling pieces only), then shrinks to nothing over SHRINK_SECONDS
    // and is destroyed PIECE_LINGER_SECONDS later; game time.
    static constexpr float FALLING_PIECE_DELAY = 0.8f;
    static constexpr float SHRINK_SECONDS = 0.8f;
    static constexpr float PIECE_LINGER_SECONDS = 1.0f;
    // The spring of a visual growing back: up to GROW_OVERSHOOT over GROW_SECONDS, then back to full size
    // over SETTLE_SECONDS.
    static constexpr float GROW_OVERSHOOT = 1.3f;
    static constexpr float GROW_SECONDS = 0.6f;
    static constexpr float SETTLE_SECONDS = 0.3f;

    ResourceController* Resource() const { return resource_.Get(); }
    // The parent of the model variants: the node's visual template.
    engine::SceneObject* Content() const { return content_.Get(); }
    void SetContent(engine::SceneObject* content) { content_ = content; }
    // The name of the model variant to keep (the level's "resourceType").
    const std::string& Variant() const { return variant_; }
    void SetVariant(std::string name) { variant_ = std::move(name); }
    // Copied (no parent) at every hit; optional.
    void SetHitFx(engine::SceneObject* effect) { hitFx_ = effect; }

    // The pieces of the current visual not shed yet, in shedding order.
    std::vector<engine::SceneObject*> Pieces() const;
    int32_t PiecesPerHit() const { return piecesPerHit_; }
    // Gathers the current visual's pieces afresh; the first hit on a fresh visual does it.
    void PreparePieces();

protected:
    struct Style {
        // Shed pieces get a body held still at preparation and fall when shed (trees, logs, rocks);
        // otherwise they shrink where they are (plants).
        bool piecesFall = true;
        // Pieces shed from the highest down; otherwise in the order of the visual's hierarchy, parents
        // before children.
        bool highestFirst = true;
        // A visual growing back grows piece by piece (each plant of a crop field) instead of as a whole.
        bool growEachPiece = false;
    };

    explicit ResourceVisualController(Style style) : style_(style) {}

    // The shake of a hit, or nothing for a kind that does not shake.
    virtual std::optional<engine::Vector3> ShakeStrength() const { return std::nullopt; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void KeepChosenVariant();
    void OnResourceHit(ResourceController& node, const ResourceHitEventArgs& args);
    void OnResourceSpawn(const ResourceSpawnEventArgs& args);
    void OnResourceSpawnCollectible(const SpawnCollectibleEventArgs& args);
    void Shake(engine::SceneObject& visual, const engine::Vector3& strength);
    void ShowHitFx() const;
    void ShedPieces(int32_t hits);
    void Shed(engine::SceneObject& piece) const;
    void GrowIn(engine::SceneObject& object) const;
    engine::Random& SceneRandom();

    Style style_;
    engine::Handle<ResourceController> resource_;
    engine::Handle<engine::SceneObject> content_;
    std::string variant_;
    engine::Handle<engine::SceneObject> hitFx_;
    std::vector<engine::Handle<engine::SceneObject>> pieces_;
    int32_t piecesPerHit_ = 0;
    engine::TweenHandle shake_;
    engine::ListenerId hitListener_ = 0;
    engine::ListenerId spawnListener_ = 0;
    engine::ListenerId collectibleListener_ = 0;
    // For a node outside any scene (built by hand in code).
    engine::Random ownRandom_;
};

}  // namespace crownfield
