/*
 * Takes a kingdom from held to captured and then spreads the paint over it. The flag's unlock
 * event or the cheat key leads to Capture(), which sets the saved mark, drops the flag listener
 * and starts Repaint(); that routine empties paintOnCapture_ ring by ring across many frames. A
 * nonzero flagListener_ stands for an attached listener, so attaching and detaching can be
 * repeated without harm. Loading bypasses Capture() and touches only the mark and the listener.
 */
#include "military/conquest/KingdomController.h"

#include <algorithm>

#include "analytics/OrvekEventCall.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "idle/Amount.h"
#include "military/army/SoldierDefendFlagState.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

// The search starts at 0, so an empty list, or one whose entries have all been destroyed, gives 0.
// Distances of 4 and 12 beside a destroyed entry give 12.
template <class T>
float FarthestFrom(const engine::Vector3& point, const std::vector<engine::Handle<T>>& entries) {
    float farthest = 0.0f;
    for (const engine::Handle<T>& entry : entries) {
        if (const T* live = entry.Get())
            farthest =
                std::max(farthest, engine::Vector3::Distance(point, live->GetTransform().GetPosition()));
    }
    return farthest;
}

}  // namespace

void KingdomController::Awake() {
    GameSave::AddListener(this);
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
}

void KingdomController::OnEnable() {
    // If the enable comes before the load, captured_ is still false and a listener is attached;
    // LoadSavedState() drops it again for a captured kingdom.
    if (!captured_)
        ListenToFlag();
}

void KingdomController::OnDisable() {
    StopListeningToFlag();
}

void KingdomController::Update() {
    if (CheatKeyPressed())
        Capture();
}

// The P key is a developer tool: in a build for players it would hand out kingdoms, one count a press.
bool KingdomController::CheatKeyPressed() const {
    const engine::Input* input = GetWorld().GetServices().Find<engine::Input>();
    if (input == nullptr || !input->KeyPressed(engine::Key::P))
        return false;
    return GameSettings::Instance()->CheatsEnabled();
}

void KingdomController::ListenToFlag() {
    // A second listener would make one unlock run Capture() twice and add 2 to the count.
    if (flagListener_ != 0)
        return;
    FlagController* flag = flag_.Get();
    UnlockableController* unlockable =
        flag != nullptr ? flag->GetObject().GetComponent<UnlockableController>() : nullptr;
    // Without a flag, or with a flag that has no unlockable, the id stays 0, so the next enable
    // tries again.
    if (unlockable == nullptr)
        return;
    // The unlockable is remembered apart from flag_, because SetFlag() may point flag_ elsewhere
    // while the listener still has to be removed from the object it was added to.
    listenedFlag_ = unlockable;
    flagListener_ = unlockable->onUnlock.AddListener(GetLifetime(), [this] { Capture(); });
}

void KingdomController::StopListeningToFlag() {
    if (UnlockableController* unlockable = listenedFlag_.Get(); unlockable != nullptr && flagListener_ != 0)
        unlockable->onUnlock.RemoveListener(flagListener_);
    // Both fields are cleared even when the unlockable is already gone; a leftover id would keep
    // ListenToFlag() from ever attaching again.
    listenedFlag_.Reset();
    flagListener_ = 0;
}

void KingdomController::DefendFlag() {
    for (const engine::Handle<FormationController>& formation : formations_) {
        if (!formation)
            continue;
        // A copy: a change of state may reach back to the formation.
        const std::vector<engine::Handle<SoldierController>> soldiers = formation->Soldiers();
        for (const engine::Handle<SoldierController>& handle : soldiers) {
            if (SoldierController* soldier = handle.Get()) {
                // Set before the change of state, so code that runs on entering the state already
                // finds it true.
                soldier->DefendingFlag = true;
                soldier->ChangeState<SoldierDefendFlagState>();
            }
        }
    }
}

void KingdomController::CancelDefendFlag() {
    for (const engine::Handle<FormationController>& formation : formations_) {
        if (!formation)
            continue;
        // No copy is needed here, unlike in DefendFlag(): the loop only writes a field and changes
        // no state.
        for (const engine::Handle<SoldierController>& handle : formation->Soldiers()) {
            if (SoldierController* soldier = handle.Get())
                soldier->DefendingFlag = false;
        }
    }
}

void KingdomController::Capture() {
    // Set before anything else, so that onCapture listeners, and an OnEnable() that happens during
    // the capture, already see the kingdom as captured.
    captured_ = true;
    CancelDefendFlag();
    IdleFramework::Amount{kingdomCurrency, 1.0f}.AddToCurrency();
    GameSave::SetDirty(this);
    StopListeningToFlag();
    // A copy: marking an object may let it leave the list (a worker going with its storage).
    const std::vector<engine::Handle<StyleController>> styled = paintOnCapture_;
    for (const engine::Handle<StyleController>& handle : styled) {
        if (StyleController* object = handle.Get())
            object->SetCaptured(true);
    }
    onCapture.Invoke();
    // Started after every entry has been marked, because the rings take entries out of the list.
    repaint_ = engine::StartRoutine(*this, Repaint());
    ReportCapture();
}

void KingdomController::ReportCapture() const {
    if (OrvekEventCall* reporter = OrvekEventCall::In(GetWorld()))
        reporter->LevelReached(id);
}

engine::Routine KingdomController::Repaint() {
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(true);
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    // Fetched once and held by the routine across its waits, so every ring blends to the same
    // style even if the game's main style changes meanwhile.
    const std::shared_ptr<const StyleData> mainStyle = game != nullptr ? game->MainStyle() : nullptr;
    // The radii run 3, 13, 23 and so on, at 0, 0.3 and 0.6 seconds; an object 15 units away is
    // missed by 13 and painted by 23. Entries added during the repaint are picked up by a later
    // ring, and an empty list skips the loop altogether.
    for (int ring = 0; !paintOnCapture_.empty(); ++ring) {
        PaintRing(static_cast<float>(ring) * RING_WIDTH + FIRST_RING_RADIUS, mainStyle);
        co_await engine::WaitForSeconds(RING_SECONDS);
    }
    if (engine::SceneObject* shot = virtualCamera_.Get())
        shot->SetActive(false);
}

void KingdomController::PaintRing(float radius, const std::shared_ptr<const StyleData>& style) {
    const engine::Vector3 flag = FlagPosition();
    // Blends start only after the erase has finished: a TransitionTo() that led back to
    // paintOnCapture_ would otherwise change the list while std::erase_if is walking it.
    std::vector<StyleController*> reached;
    std::erase_if(paintOnCapture_, [&](const engine::Handle<StyleController>& handle) {
        StyleController* styled = handle.Get();
        // One destroyed since it was listed has no place to measure; it would keep the list from ever
        // emptying (and the camera shot on) if it were kept.
        if (styled == nullptr)
            return true;
        // An object exactly on the edge waits for the next ring: at distance 13 it is left by the
        // second ring and taken by the third.
        if (engine::Vector3::Distance(flag, styled->GetTransform().GetPosition()) >= radius)
            return false;
        reached.push_back(styled);
        return true;
    });
    for (StyleController* styled : reached)
        styled->TransitionTo(style, BLEND_SECONDS);
}

void KingdomController::Unlock() {
    // Loops over a copy, so an unlock that adds to unlockWithFlag_ cannot invalidate the
    // iteration; what it adds is not unlocked by this call.
    const std::vector<engine::Handle<UnlockableController>> unlockables = unlockWithFlag_;
    for (const engine::Handle<UnlockableController>& handle : unlockables) {
        if (UnlockableController* unlockable = handle.Get())
            unlockable->Unlock();
    }
}

void KingdomController::UnlockAroundFlag(float radius) {
    const engine::Vector3 flag = FlagPosition();
    const std::vector<engine::Handle<UnlockableController>> unlockables = unlockWithFlag_;
    for (const engine::Handle<UnlockableController>& handle : unlockables) {
        UnlockableController* unlockable = handle.Get();
        // The comparison is strict: called with exactly GetUnlockRadius(), this leaves out the
        // farthest object itself.
        if (unlockable != nullptr &&
            engine::Vector3::Distance(flag, unlockable->GetTransform().GetPosition()) < radius)
            unlockable->Unlock();
    }
}

float KingdomController::GetUnlockRadius() const {
    return FarthestFrom(FlagPosition(), unlockWithFlag_);
}

// Measures only what is still unpainted, so the value shrinks during a repaint and is 0 after it.
float KingdomController::GetKingdomRadius() const {
    return FarthestFrom(FlagPosition(), paintOnCapture_);
}

engine::Vector3 KingdomController::FlagPosition() const {
    const FlagController* flag = flag_.Get();
    return (flag != nullptr ? flag->GetTransform() : GetTransform()).GetPosition();
}

void KingdomController::SaveState(SavedEntityData& entry) {
    entry.SetValue(CAPTURED_KEY, captured_);
}

void KingdomController::LoadSavedState(SavedEntityData& entry) {
    // An entry without the key leaves the present value as it is.
    captured_ = entry.GetValue(CAPTURED_KEY, captured_);
    if (captured_)
        StopListeningToFlag();
}

}  // namespace crownfield
