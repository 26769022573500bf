#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "idle/Amount.h"
#include "save/ISavedEntityListener.h"
#include "tiles/UnlockableController.h"

namespace crownfield {

// Content gated on a count (the captured kingdoms): hidden, and its unlockables held locked from
// creation, until the watched currency reaches the threshold in play. Then it is revealed: the content
// appears at scale 0 and, after `cameraDelay`, the camera shot goes live; after
// `cameraTransitionInDuration` the content grows to full size (0.6 s, overshooting a little) and after
// `cameraDuration` more the shot ends and the unlockables unlock. The waits are game time. Saved as
// "unlocked".
//
// A load that finds it unlocked shows the content and restores the unlockables as a load restores an
// unlockable: open at once, without their unlock events, so nothing that counts, rewards or animates an
// unlock runs again at every start. A threshold already met at load is noticed at the currency's next
// change.
class UnlockWithKingdomsController : public engine::Component, public ISavedEntityListener {
public:
    static constexpr const char* UNLOCKED_KEY = "unlocked";
    static constexpr float CONTENT_GROW_SECONDS = 0.6f;

    // The currency watched (through its data asset) and the threshold.
    IdleFramework::Amount amount;
    float cameraDelay = 0.5f;
    float cameraTransitionInDuration = 0.8f;
    float cameraDuration = 1.5f;

    bool Unlocked() const { return unlocked_; }
    bool IsRevealing() const { return reveal_.IsRunning(); }

    const std::vector<engine::Handle<UnlockableController>>& Unlocks() const { return unlocks_; }
    void AddUnlock(UnlockableController& unlockable) { unlocks_.emplace_back(&unlockable); }
    engine::SceneObject* Content() const { return content_.Get(); }
    void SetContent(engine::SceneObject* content) { content_ = content; }
    engine::SceneObject* Camera() const { return camera_.Get(); }
    void SetCamera(engine::SceneObject* shot) { camera_ = shot; }

    // Every unlockable locked, or unlocked (in play), through its unlocked flag.
    void Lock();
    void Unlock();
    // The threshold check: reached, it marks the unlocker unlocked, stops watching and starts the reveal.
    void OnInvalidate();

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Watch();
    void StopWatching();
    void RestoreUnlocks();
    engine::Routine Reveal();

    bool unlocked_ = false;
    std::vector<engine::Handle<UnlockableController>> unlocks_;
    engine::Handle<engine::SceneObject> content_;
    engine::Handle<engine::SceneObject> camera_;
    std::shared_ptr<IdleFramework::CurrencyData> watched_;
    engine::ListenerId watchListener_ = 0;
    engine::RoutineHandle reveal_;
};

}  // namespace crownfield
