#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "idle/CurrencyData.h"
#include "idle/ModifierController.h"
#include "interaction/InteractionController.h"
#include "resources/CollectibleController.h"
#include "resources/ResourceEvents.h"
#include "tiles/TileFeatureController.h"

namespace crownfield {

// A harvestable thing on the land: a tree, a log pile, a crop field, an ore rock. A fresh node takes
// `Hits()` hits; every hit throws out collectibles that carry `amountPerCollectible` of the node's
// currency and may grant XP. When the last hit is taken the visual breaks down (its obstacles at once,
// the rest `respawnTime` seconds of game time later) and a fresh visual grows `respawnTime` real seconds
// later, whatever the game speed. A node left with exactly one hit that nobody hits for `respawnTime`
// seconds of frame time is replaced by a full one.
//
// The visual is a copy of `resourceTemplate` (kept inactive) made under `content` at every spawn; the
// node's looks (a tree's shake, its falling pieces) listen to its events. The node is also an
// interaction controller: while an interaction with it runs, its replacement timer is stopped.
//
// Requests that mean nothing are ignored without a trace: a hit of fewer than 1 hits, a hit on a
// depleted node (no event, no XP, no pieces), a respawn while the node regrows.
class ResourceController : public InteractionController {
public:
    static constexpr int32_t DEFAULT_HITS = 3;
    // The most pieces one Hit call throws out, whatever a modifier makes of the count.
    static constexpr int32_t MAX_COLLECTIBLES_PER_HIT_CALL = 500;

    // Receives each piece a hit throws out (a worker takes its pieces so).
    using CollectCallback = std::function<void(CollectibleController&)>;

    // Hits a fresh node takes; at least 1 (a setting below 1 counts as 1, with a log line).
    int32_t Hits() const { return hits_; }
    void SetHits(int32_t hits);
    // Hits left; 0 while the node is depleted and regrows.
    int32_t CurrentHits() const { return currentHits_; }
    float QuantityPerHit() const { return amountPerCollectible; }
    const std::shared_ptr<IdleFramework::CurrencyData>& Currency() const { return currency_; }
    void SetCurrency(std::shared_ptr<IdleFramework::CurrencyData> currency) {
        currency_ = std::move(currency);
    }
    // The current visual; nothing while the node regrows.
    engine::SceneObject* SpawnedResource() const { return spawnedResource_.Get(); }
    // The tile feature the node belongs to (a grove of trees is one feature): found at creation on the
    // node's object or its nearest ancestor that has one. Nothing for a node on no feature.
    TileFeatureController* Feature() const { return feature_.Get(); }
    // Whether the node's land is open: its feature's last evaluation; a node on no feature stands on open
    // land.
    bool Unlocked() const;

    bool IsInteractable() const override { return currentHits_ > 0; }

    // Takes `hits` hits (clamped to the hits left) and throws out collectiblesPerHit pieces per hit
    // taken, the count passed through `modifier` when given and rounded up over the whole call. Each
    // piece is handed to `onCollect` when given. `addXp` grants xpPerHit once per call, whatever
    // `hits` is. The hit that takes the last hit depletes the node.
    void Hit(int32_t hits, const IdleFramework::ModifierController* modifier = nullptr,
             const CollectCallback& onCollect = {}, bool addXp = false);
    // A full node with a new visual under `content`. `instant` only for the first spawn, before the
    // first frame. A visual still standing is taken away first.
    void Spawn(bool instant = false);
    // Takes the visual away and has a full one grow: at once with `spawnImmediate`, otherwise after
    // respawnTime (see the class comment). Ends any interaction with the node. Nothing while the node
    // regrows.
    void Respawn(bool spawnImmediate);

    // The replacement timer: negative when stopped.
    float RespawnTimer() const { return respawnTimer_; }
    void ClearRespawnTimer() { respawnTimer_ = -1.0f; }
    void SetRespawnTimer() { respawnTimer_ = 0.0f; }

    engine::SceneObject* Content() const { return content_.Get(); }
    void SetContent(engine::SceneObject* content) { content_ = content; }
    engine::SceneObject* ResourceTemplate() const { return resourceTemplate_.Get(); }
    void SetResourceTemplate(engine::SceneObject* visual) { resourceTemplate_ = visual; }
    CollectibleController* CollectibleTemplate() const { return collectibleTemplate_.Get(); }
    void SetCollectibleTemplate(CollectibleController* piece) { collectibleTemplate_ = piece; }

    // Per-instance settings.
    int32_t collectiblesPerHit = 1;
    float amountPerCollectible = 1.0f;
    float xpPerHit = 10.0f;
    // Seconds: the regrow delay and the replacement wait.
    float respawnTime = 0.0f;

    ResourceHitEvent onHit;
    ResourceSpawnEvent onSpawn;
    ResourceDestroyEvent onDestroy;
    SpawnCollectibleEvent onSpawnCollectible;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

private:
    // The timer runs only while a single hit is left of several: a node of one hit is always at one hit
    // left and would otherwise replace itself for ever.
    bool ReplacementTimerRuns() const { return respawnTimer_ >= 0.0f && currentHits_ == 1 && hits_ > 1; }
    void ThrowOutCollectibles(float count, const CollectCallback& onCollect);
    void ThrowOutCollectible(const CollectCallback& onCollect);
    void BreakDown(engine::SceneObject& visual);
    void GrantXp() const;

    int32_t hits_ = DEFAULT_HITS;
    int32_t currentHits_ = 0;
    std::shared_ptr<IdleFramework::CurrencyData> currency_;
    engine::Handle<engine::SceneObject> content_;
    engine::Handle<engine::SceneObject> resourceTemplate_;
    engine::Handle<CollectibleController> collectibleTemplate_;
    engine::Handle<engine::SceneObject> spawnedResource_;
    engine::Handle<TileFeatureController> feature_;
    float respawnTimer_ = -1.0f;
    engine::TweenHandle pendingSpawn_;
};

}  // namespace crownfield
