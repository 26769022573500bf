#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "military/conquest/KingdomController.h"
#include "player/travel/FastTravelController.h"
#include "ui/ButtonAction.h"

namespace crownfield {

// A kingdom's place on the fast-travel map: pressable exactly while the kingdom is captured, showing
// its locked or unlocked look accordingly (checked every frame); a press closes the map and sends the
// horse to the kingdom's station. A place given a station instead (home, which belongs to no kingdom)
// is always pressable and sends the horse there.
class MinimapLocationController : public ButtonAction {
public:
    KingdomController* Kingdom() const { return kingdom_.Get(); }
    void SetKingdom(KingdomController* kingdom) { kingdom_ = kingdom; }
    void SetStation(FastTravelController* station) { station_ = station; }
    // The station a press sends the horse to: the kingdom's (nothing while it has none), else the one given.
    FastTravelController* Station() const;
    bool Open() const;
    void SetLocked(engine::SceneObject* look) { locked_ = look; }
    void SetUnlocked(engine::SceneObject* look) { unlocked_ = look; }

    void Execute() override;

protected:
    void Update() override;

private:
    engine::Handle<KingdomController> kingdom_;
    engine::Handle<FastTravelController> station_;
    engine::Handle<engine::SceneObject> locked_;
    engine::Handle<engine::SceneObject> unlocked_;
};

}  // namespace crownfield
