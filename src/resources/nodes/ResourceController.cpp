/*
 * Runs a node's life cycle: Spawn copies the visual template and refills the hits, Hit takes hits
 * away and throws out pieces, and Respawn retires the visual. There are two ways back to a full
 * node: a depleted one waits for a delayed call, while one that was hit but not used up is counted
 * down in Update and replaced on the spot. Start makes the first spawn, from the template and
 * content set by then.
 */
#include "resources/nodes/ResourceController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/DelayedCall.h"
#include "idle/IdleManager.h"
#include "resources/nodes/ResourceColliderController.h"

namespace crownfield {

void ResourceController::SetHits(int32_t hits) {
    if (hits < 1) {
        engine::Log::Warning("[ResourceController] " + std::to_string(hits) +
                             " hits make no node; it takes 1 hit");
        hits = 1;
    }
    hits_ = hits;
}

void ResourceController::Awake() {
    feature_ = GetObject().GetComponentInParent<TileFeatureController>();
}

bool ResourceController::Unlocked() const {
    const TileFeatureController* feature = feature_.Get();
    // A node that stands under no tile feature counts as unlocked.
    return feature == nullptr || feature->Unlocked();
}

void ResourceController::Start() {
    if (engine::SceneObject* visual = resourceTemplate_.Get())
        visual->SetActive(false);
    Spawn(true);
}

void ResourceController::Update() {
    InteractionController::Update();
    if (!ReplacementTimerRuns())
        return;
    // The frame time of the engine clock, which the game speed never reaches: a node is replaced after
    // real seconds.
    respawnTimer_ += engine::Time::DeltaTime();
    if (respawnTimer_ >= respawnTime)
        Respawn(true);
}

void ResourceController::OnInteractionBegin() {
    InteractionController::OnInteractionBegin();
    ClearRespawnTimer();
}

void ResourceController::OnInteractionEnd() {
    InteractionController::OnInteractionEnd();
    // A node left with hits starts the countdown to its replacement; a depleted one already has
    // its delayed spawn.
    if (currentHits_ > 0)
        SetRespawnTimer();
}

void ResourceController::Spawn(bool instant) {
    // A scheduled spawn is cancelled first; otherwise it would later replace the visual made here
    // and refill the hits again.
    pendingSpawn_.Kill();
    if (engine::SceneObject* old = spawnedResource_.Get())
        GetWorld().Destroy(*old);
    spawnedResource_.Reset();
    currentHits_ = hits_;

    engine::SceneObject* visual = nullptr;
    if (const engine::SceneObject* original = resourceTemplate_.Get()) {
        visual = &GetWorld().Instantiate(*original, content_.Get());
        visual->SetActive(true);
        spawnedResource_ = visual;
    } else {
        engine::Log::Warning("[ResourceController] '" + GetObject().GetName() +
                             "' has no visual to spawn; it stands there unseen");
    }
    // Listeners are told even when there is no template, so they must expect a null visual.
    onSpawn.Invoke(*this, {visual, instant});
}

void ResourceController::Hit(int32_t hits, const IdleFramework::ModifierController* modifier,
                             const CollectCallback& onCollect, bool addXp) {
    if (hits < 1 || currentHits_ == 0)
        return;
    // Listeners run before the hits are taken, so they still see the count from before the blow.
    onHit.Invoke(*this, {hits});
    SetRespawnTimer();
    if (addXp)
        GrantXp();

    const int32_t taken = std::min(currentHits_, hits);
    currentHits_ = std::max(0, currentHits_ - taken);
    float perHit = static_cast<float>(collectiblesPerHit);
    if (modifier != nullptr)
        perHit = modifier->Apply(perHit);
    // Rounding happens once for the whole call: 1.5 pieces per hit with 3 hits taken is 4.5, so 5
    // pieces and not 2 for each hit. Hits beyond those left yield nothing.
    ThrowOutCollectibles(perHit * static_cast<float>(taken), onCollect);

    if (currentHits_ == 0)
        Respawn(false);
}

void ResourceController::GrantXp() const {
    if (IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance())
        idle->AddXp(xpPerHit);
}

void ResourceController::ThrowOutCollectibles(float count, const CollectCallback& onCollect) {
    // As many pieces as the smallest whole number not below `count`; a modifier gone wild (a huge or
    // not-a-number count) throws out at most the cap.
    int32_t thrown = 0;
    // A count of 2.5 passes at 0, 1 and 2 and gives 3 pieces; zero, negative and not-a-number
    // counts fail the first test and give none.
    for (float i = 0.0f; i < count; i += 1.0f) {
        if (thrown == MAX_COLLECTIBLES_PER_HIT_CALL) {
            engine::Log::Warning("[ResourceController] '" + GetObject().GetName() + "' was to throw out " +
                                 std::to_string(count) + " pieces in one hit; it throws out " +
                                 std::to_string(MAX_COLLECTIBLES_PER_HIT_CALL));
            return;
        }
        ThrowOutCollectible(onCollect);
        ++thrown;
    }
}

void ResourceController::ThrowOutCollectible(const CollectCallback& onCollect) {
    const CollectibleController* original = collectibleTemplate_.Get();
    if (original == nullptr) {
        engine::Log::Warning("[ResourceController] '" + GetObject().GetName() +
                             "' has no collectible to throw out");
        return;
    }
    // The template is kept inactive; the copy comes to life once it carries its amount.
    engine::SceneObject& copy = GetWorld().Instantiate(original->GetObject());
    auto* piece = copy.GetComponent<CollectibleController>();
    piece->amount = {currency_, amountPerCollectible};
    copy.SetActive(true);
    onSpawnCollectible.Invoke(*this, {piece});
    // The callback is optional; MiningController::Mine passes an empty one.
    if (onCollect)
        onCollect(*piece);
}

void ResourceController::Respawn(bool spawnImmediate) {
    engine::SceneObject* visual = spawnedResource_.Get();
    if (visual == nullptr)
        return;
    ClearRespawnTimer();
    // Announced while the visual still exists, so listeners can work with it before it is replaced
    // or broken down.
    onDestroy.Invoke(*this, {});
    if (spawnImmediate) {
        Spawn(false);
    } else {
        BreakDown(*visual);
        // With the handle cleared, another Respawn returns early while the delayed spawn is
        // pending, and Spawn does not destroy the old visual before its time.
        spawnedResource_.Reset();
        const engine::Handle<ResourceController> node(this);
        pendingSpawn_ = engine::DelayedCall(
                            respawnTime,
                            [node] {
                                if (ResourceController* alive = node.Get())
                                    alive->Spawn(false);
                            },
                            /*ignoreTimeScale=*/true)
                            .SetLink(GetLifetime());
    }
    EndInteraction();
}

void ResourceController::BreakDown(engine::SceneObject& visual) {
    // The objects are gathered before the first is destroyed, so the search does not walk a
    // hierarchy that is being taken apart.
    std::vector<engine::SceneObject*> obstacles;
    for (ResourceColliderController* marked :
         visual.GetComponentsInChildren<ResourceColliderController>(true))
        obstacles.push_back(&marked->GetObject());
    for (engine::SceneObject* obstacle : obstacles)
        GetWorld().Destroy(*obstacle);
    // What remains of the visual lingers for the respawn time, which leaves room for it to fade
    // out.
    GetWorld().Destroy(visual, respawnTime);
}

}  // namespace crownfield
