#pragma once

#include "construction/BuildableController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// Follows a buildable: its locked look (a closed barrier, say, with the blocker that holds the hero
// back) until the buildable is ready, its unlocked look from the frame after. Checked every frame, so
// it would close again if the buildable went back to Build.
class BuildableGateController : public engine::Component {
public:
    bool Unlocked() const { return unlocked_; }
    // The locked look active exactly while not unlocked, the unlocked look exactly while unlocked.
    void UpdateState();

    BuildableController* Buildable() const { return controller_.Get(); }
    void SetBuildable(BuildableController* buildable) { controller_ = buildable; }
    engine::SceneObject* LockedLook() const { return lockedState_.Get(); }
    void SetLockedLook(engine::SceneObject* look) { lockedState_ = look; }
    engine::SceneObject* UnlockedLook() const { return unlockedState_.Get(); }
    void SetUnlockedLook(engine::SceneObject* look) { unlockedState_ = look; }

protected:
    void Awake() override { UpdateState(); }
    void OnEnable() override { UpdateState(); }
    void Update() override;

private:
    engine::Handle<BuildableController> controller_;
    engine::Handle<engine::SceneObject> lockedState_;
    engine::Handle<engine::SceneObject> unlockedState_;
    bool unlocked_ = false;
};

}  // namespace crownfield
