#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace IdleFramework {

// Shows a set of scene objects while a level lies within [minLevel, maxLevel] (a negative maxLevel means
// no upper bound) and hides them otherwise, so the scene grows visibly as the player progresses. What
// level is compared is up to the derived class.
class VisualController : public engine::Component {
public:
    int MinLevel() const { return minLevel_; }
    int MaxLevel() const { return maxLevel_; }
    // Normalised as the level editor does: minLevel at least 0, maxLevel (unless -1) at least minLevel.
    void SetLevelRange(int minLevel, int maxLevel);

    const std::vector<engine::Handle<engine::SceneObject>>& ShownObjects() const { return shownObjects_; }
    void AddShownObject(engine::SceneObject& object) { shownObjects_.emplace_back(&object); }

    virtual int CurrentLevel() const { return 0; }
    bool IsShown() const;
    // Activates the shown objects when the level is within range, deactivates them otherwise; missing
    // objects are skipped.
    virtual void UpdateState();

protected:
    void Awake() override { UpdateState(); }
    void Start() override { UpdateState(); }

private:
    int minLevel_ = 0;
    int maxLevel_ = -1;
    std::vector<engine::Handle<engine::SceneObject>> shownObjects_;
};

}  // namespace IdleFramework
