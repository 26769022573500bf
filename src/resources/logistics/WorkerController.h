#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/StateMachine.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/platform/Random.h"
#include "idle/CurrencyData.h"
#include "idle/ModifierController.h"
#include "resources/CollectibleController.h"
#include "resources/nodes/ResourceController.h"

namespace crownfield {

class StorageController;

// A little character that supplies its storage on its own. It walks to one of the storage's resource
// nodes (the workers of a storage take them in turn), swings at it (each swing's event in the
// harvesting clip strikes the node with `damage` hits), takes the pieces the strikes throw out, and once
// it carries `maxAmount` walks back and unloads what fits. Its behaviour runs on a state machine with
// four states: idle, walk to the node, harvest, store (see the states' headers).
//
// The pieces fly in COLLECT_DELAY_SECONDS of real time after the strike; a piece the hero (or anyone)
// collected or destroyed meanwhile gives the worker nothing. So the load grows about 3.3 s after each
// strike, may pass `maxAmount` by the pieces still on their way, and takes them even after the worker
// has left for the storage.
//
// Every frame it shows its load (LoadLook) while it carries anything, faces where it walks (or its node while
// it stands) and feeds its animator: "Speed" is the walking speed over SPEED_PARAMETER_UNIT, "WalkingSpeed"
// the same in game time scaled by the speed modifier. The speed modifier (the storage's worker speed upgrade)
// also scales how fast its agent walks: faster workers walk faster. The game speed does not reach the agent:
// workers keep to real time like their collect wait.
//
// The load and the node are not saved: after a load every worker starts empty and idle.
class WorkerController : public engine::Component {
public:
    static constexpr std::string_view IDLE_TRIGGER = "Idle";
    static constexpr std::string_view HARVESTING_TRIGGER = "Harvesting";
    static constexpr std::string_view SPEED_PARAMETER = "Speed";
    static constexpr std::string_view WALKING_SPEED_PARAMETER = "WalkingSpeed";
    // An agent speed of this many units per second is a "Speed" of 1.
    static constexpr float SPEED_PARAMETER_UNIT = 5.0f;
    // The share of the way to the target rotation turned each frame.
    static constexpr float TURN_FRACTION = 0.3f;
    // A new destination is asked for only when the current path ends farther than this from it.
    static constexpr float REPATH_DISTANCE = 1.0f;
    // The harvest point lies within this of the node, sideways and upwards.
    static constexpr float HARVEST_SPREAD = 2.0f;
    // Real seconds from a strike until its pieces start flying to the worker.
    static constexpr float COLLECT_DELAY_SECONDS = 3.0f;

    WorkerController() = default;
    // A copy (a worker made from its template) takes the settings and parts, not its storage, load,
    // node or state.
    WorkerController(const WorkerController& other);

    StorageController* Storage() const;
    void SetStorage(StorageController* storage);
    IdleFramework::ModifierController* SpeedModifier() const { return speedModifier_.Get(); }
    void SetSpeedModifier(IdleFramework::ModifierController* modifier) { speedModifier_ = modifier; }
    // The storage's currency, kept for reference: unloading always goes into the storage's own stock.
    const std::shared_ptr<IdleFramework::CurrencyData>& Currency() const { return currency_; }
    void SetCurrency(std::shared_ptr<IdleFramework::CurrencyData> currency) {
        currency_ = std::move(currency);
    }

    // The load carried now.
    float Amount() const { return amount_; }
    void SetAmount(float amount) { amount_ = amount; }
    ResourceController* CurrentResource() const { return currentResource_.Get(); }
    const engine::Vector3& HarvestPosition() const { return harvestPosition_; }
    const engine::Vector3& StorePosition() const { return storePosition_; }
    const std::string& AnimationState() const { return animationState_; }

    // Places the worker at once: warped by its agent when that stands on the walkable surface and finds
    // a point there, else by its transform.
    void Move(const engine::Vector3& position);
    // Sends the worker towards `position`; false when its agent is missing or off the surface. The path
    // stays when it already ends within REPATH_DISTANCE of `position`, so asking every frame re-plans
    // nothing.
    bool SetDestination(const engine::Vector3& position);
    // How many paths the worker has asked its agent for (the benchmarks count them).
    int PathRequests() const { return pathRequests_; }
    // A new harvest point: the current node's position plus a random offset within HARVEST_SPREAD along
    // x and up (y), kept as HarvestPosition. Without a node, the worker's own position.
    engine::Vector3 GetHarvestPosition();
    // The walkable point the worker walks to for the harvest point: the one below it, at the node's foot.
    engine::Vector3 HarvestWalkPoint() const;
    // A new unloading point from the storage, kept as StorePosition.
    engine::Vector3 GetStorePosition();
    // Fires the animation trigger `name` unless it was the last one fired.
    void SetAnimationState(std::string_view name);

    // The load is below `maxAmount`.
    bool CanCollect() const { return amount_ < maxAmount; }
    // Set, alive, on open land and with hits left.
    bool IsValidResource(const ResourceController* node) const;
    bool HasValidResource() const { return IsValidResource(currentResource_.Get()); }
    void ClearResource() { currentResource_.Reset(); }
    // Moves the storage's shared cursor one node on (wrapping) and takes that node when it is valid;
    // false (and no node) when the storage has none or that node is not valid.
    bool NextResource();
    // A valid node, and the worker within minHarvestDistance of the harvest point.
    bool CanHarvest() const;
    // Within minStoreDistance of the unloading point, and room in the storage.
    bool CanStore() const;
    // Unloads into the storage what fits; keeps the rest.
    void Store();
    // Strikes the current node with `damage` hits (no modifier, no XP); its pieces come to the worker.
    void Harvest();
    // The flight of `piece` into `target`, which adds the piece's amount to the load and destroys it on
    // arrival; nothing for a piece that is gone or already collected.
    void CollectResource(const engine::Handle<CollectibleController>& piece, engine::SceneObject& target);
    // The pieces thrown out by the worker's strikes that are still to fly to it (some may be gone).
    const std::vector<engine::Handle<CollectibleController>>& AwaitedPieces() const { return awaited_; }

    template <class T>
    void ChangeState() {
        if (StateMachine* machine = stateMachine_.Get())
            machine->ChangeState<T>();
    }
    StateMachine* GetStateMachine() const { return stateMachine_.Get(); }
    engine::navigation::NavigationAgent* Agent() const { return agent_.Get(); }

    // Parts.
    engine::animation::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(engine::animation::Animator* animator) { animator_ = animator; }
    // Shown while the worker carries anything (a bundle on its back).
    engine::SceneObject* LoadLook() const { return loadLook_.Get(); }
    void SetLoadLook(engine::SceneObject* look) { loadLook_ = look; }

    // Per-instance settings.
    float maxAmount = 5.0f;
    int damage = 1;
    float minHarvestDistance = 3.0f;
    float minStoreDistance = 3.0f;
    // Units per second at a speed modifier of 1.
    float walkSpeed = 3.5f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ScheduleCollect(CollectibleController& piece);
    void Face();
    void FeedAnimator();
    void ApplyWalkSpeed();
    engine::Random& SceneRandom();

    engine::Handle<StorageController> storage_;
    engine::Handle<IdleFramework::ModifierController> speedModifier_;
    std::shared_ptr<IdleFramework::CurrencyData> currency_;
    engine::Handle<engine::animation::Animator> animator_;
    engine::Handle<engine::SceneObject> loadLook_;
    engine::Handle<engine::navigation::NavigationAgent> agent_;
    engine::Handle<StateMachine> stateMachine_;
    engine::Handle<ResourceController> currentResource_;
    std::vector<engine::Handle<CollectibleController>> awaited_;
    engine::Vector3 harvestPosition_;
    engine::Vector3 storePosition_;
    std::string animationState_;
    float amount_ = 0.0f;
    int pathRequests_ = 0;
    engine::Random ownRandom_;
};

}  // namespace crownfield
