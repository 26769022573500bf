#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "idle/CurrencyData.h"
#include "military/StyleController.h"
#include "military/army/FormationController.h"
#include "military/conquest/CaptureEvent.h"
#include "military/conquest/FlagController.h"
#include "save/ISavedEntityListener.h"
#include "tiles/IKingdom.h"
#include "tiles/UnlockableController.h"

namespace crownfield {

// A region of the map held by an enemy until the player captures its flag. It knows its flag, the
// formations of its defenders, what opens while the flag is being captured (`unlockWithFlag`) and what
// turns to the player's colours once it is taken (`paintOnCapture`).
//
// The capture happens when the flag's unlockable unlocks in play (its capture zone completed), by
// Capture(), or by the P key where the game's developer tools are on. It marks the kingdom captured
// (saved as "captured"), adds 1 to the captured-kingdoms currency, marks every styled object captured,
// raises onCapture, reports the kingdom to analytics and repaints: the camera shot goes live while the
// main style spreads from the flag in rings 10 units apart, one every 0.3 s of game time, starting with
// everything within 3 units; the shot ends on the first check that finds nothing left to paint.
//
// The kingdom listens to its flag once, only while enabled and not captured, so a disable and enable
// never makes one capture count twice. A load restores the mark and nothing else: no count, no paint,
// no report (the styled objects restore their own colours).
class KingdomController : public engine::Component, public ISavedEntityListener, public IKingdom {
public:
    static constexpr const char* CAPTURED_KEY = "captured";
    // The repaint: the first ring's radius, how much each ring adds, the game seconds between rings and
    // the game seconds each object takes to blend to the main style.
    static constexpr float FIRST_RING_RADIUS = 3.0f;
    static constexpr float RING_WIDTH = 10.0f;
    static constexpr float RING_SECONDS = 0.3f;
    static constexpr float BLEND_SECONDS = 1.0f;

    // The kingdom's name for analytics ("LevelReached:<id>").
    std::string id;
    // The captured-kingdoms count.
    std::shared_ptr<IdleFramework::CurrencyData> kingdomCurrency;

    bool Captured() const override { return captured_; }
    engine::Event<>& OnCapture() override { return onCapture; }

    FlagController* Flag() const { return flag_.Get(); }
    // Set before the kingdom is enabled: it listens to the flag it has then.
    void SetFlag(FlagController* flag) { flag_ = flag; }
    engine::SceneObject* FastTravelStation() const { return fastTravelStation_.Get(); }
    void SetFastTravelStation(engine::SceneObject* station) { fastTravelStation_ = station; }
    const std::vector<engine::Handle<UnlockableController>>& UnlockWithFlag() const {
        return unlockWithFlag_;
    }
    void AddUnlockWithFlag(UnlockableController& unlockable) { unlockWithFlag_.emplace_back(&unlockable); }
    // What is still to be repainted: the repaint takes the painted entries out (storages add the workers
    // they make, so a worker made later is painted too).
    const std::vector<engine::Handle<StyleController>>& PaintOnCapture() const { return paintOnCapture_; }
    void AddPaintOnCapture(StyleController& styled) { paintOnCapture_.emplace_back(&styled); }
    const std::vector<engine::Handle<FormationController>>& Formations() const { return formations_; }
    void AddFormation(FormationController& formation) { formations_.emplace_back(&formation); }
    // The camera shot that frames the kingdom (optional): inactive from creation, live during the repaint.
    engine::SceneObject* VirtualCamera() const { return virtualCamera_.Get(); }
    void SetVirtualCamera(engine::SceneObject* shot) { virtualCamera_ = shot; }

    // Every living soldier of every formation defends the flag; the flag's capture zone calls it when a
    // capture begins.
    void DefendFlag();
    // Every living soldier of every formation stops defending (each leaves the defence by itself).
    void CancelDefendFlag();
    // The capture (above), also when already captured.
    void Capture();
    // Unlocks everything of `unlockWithFlag`.
    void Unlock();
    // Unlocks what of `unlockWithFlag` lies nearer the flag than `radius`.
    void UnlockAroundFlag(float radius);
    // The largest distance from the flag to something of `unlockWithFlag`; 0 for none.
    float GetUnlockRadius() const;
    // The largest distance from the flag to something of `paintOnCapture`; 0 for none.
    float GetKingdomRadius() const;
    // The flag's position, or the kingdom's own without a flag.
    engine::Vector3 FlagPosition() const;
    bool IsRepainting() const { return repaint_.IsRunning(); }
    bool IsListeningToFlag() const { return flagListener_ != 0; }

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

    CaptureEvent onCapture;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ListenToFlag();
    void StopListeningToFlag();
    bool CheatKeyPressed() const;
    void ReportCapture() const;
    engine::Routine Repaint();
    // Starts the blend of every entry within `radius` of the flag and takes them out of the list, with
    // the entries destroyed since they were listed (they count as painted).
    void PaintRing(float radius, const std::shared_ptr<const StyleData>& style);

    bool captured_ = false;
    engine::Handle<FlagController> flag_;
    engine::Handle<engine::SceneObject> fastTravelStation_;
    std::vector<engine::Handle<UnlockableController>> unlockWithFlag_;
    std::vector<engine::Handle<StyleController>> paintOnCapture_;
    std::vector<engine::Handle<FormationController>> formations_;
    engine::Handle<engine::SceneObject> virtualCamera_;
    engine::Handle<UnlockableController> listenedFlag_;
    engine::ListenerId flagListener_ = 0;
    engine::RoutineHandle repaint_;
};

}  // namespace crownfield
