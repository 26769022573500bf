#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildAnimator.h"
#include "construction/BuildCompleteEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "idle/Amount.h"
#include "idle/CurrencyController.h"
#include "idle/CurrencyData.h"
#include "interaction/TimerInteractionController.h"
#include "save/ISavedEntityListener.h"

namespace crownfield {

// A construction site's zone: while the hero stands in it, every step takes a portion of each priced
// currency, more per step the longer the hero stays; the paid share starts the building's pieces one by
// one, in order; when the last piece is done the zone raises onBuildComplete and grants its XP once.
//
// Pieces: every BuildAnimator on the animator root and below it (inactive ones too), in hierarchy order.
// With N pieces, piece i (from 0) is earned once paid / cost >= (i + 1) / N; a piece earned early waits
// until the one before it is done, and at most one piece starts per frame.
//
// Saved, in the record of the nearest saved entity: what is owed per currency
// ("build_currency_<id>_amount"), the total paid ("build_paid") and whether the completion's XP has been
// granted ("build_complete"). A load shows the earned pieces built at once, without their animation. A
// zone loaded fully paid raises onBuildComplete on its first frame again (what listens to it, the
// building's state and its completion look, relies on it) but never grants the XP twice.
//
// The price is never scaled by the game manager's multipliers (they are the land's). A zone needs at
// least one piece and a price above 0 (the level loader refuses others); without them it never completes,
// and nothing is ever looked up past its pieces.
class BuildController : public TimerInteractionController, public ISavedEntityListener {
public:
    using CostList = std::vector<std::shared_ptr<IdleFramework::Amount>>;

    static constexpr const char* PAID_KEY = "build_paid";
    static constexpr const char* COMPLETE_KEY = "build_complete";
    // "build_currency_" + the currency's id + "_amount".
    static std::string OwedKey(const IdleFramework::CurrencyData& currency);

    BuildController() = default;
    // A copy (of a template) owes its own price: its entries are copies, not the original's.
    BuildController(const BuildController& other);
    BuildController& operator=(const BuildController&) = delete;

    // Something is still owed and the payment has not reached the price: the zone may start.
    bool IsInteractable() const override { return CanStep(); }

    // The price, one entry per currency; from creation on each entry's amount is what is still owed. The
    // price display shows these very entries.
    const CostList& Costs() const { return costs_; }
    // Adds an entry to the price; before creation (the level builder, a test).
    void AddCost(std::shared_ptr<IdleFramework::CurrencyData> currency, float amount);

    bool IsComplete() const { return isComplete_; }
    // The whole price, summed at creation, and what has been paid of it, all currencies together.
    float Cost() const { return cost_; }
    float Paid() const { return paid_; }
    // Whether the completion's XP has been granted (in this run or an earlier one).
    bool CompletionXpGranted() const { return xpGranted_; }

    // What a step takes of each currency: from minSpend at the start of a stay up to maxSpend once the
    // steps run every frame, rounded up. The very first stay starts below minTimeout; it takes minSpend.
    float CurrentStepAmount() const;
    // The last piece the payment so far has earned; -1 for none (and for a zone without price or pieces).
    int32_t GetTargetAnimator() const;
    int32_t TargetAnimator() const { return targetAnimator_; }
    int32_t CurrentAnimator() const { return currentAnimator_; }
    int32_t AnimatorCount() const { return static_cast<int32_t>(animators_.size()); }
    // The piece at `index`; nullptr outside the pieces or for one that is gone.
    BuildAnimator* AnimatorAt(int32_t index) const;

    // Finishes the construction at once (the developer tools): all paid, nothing owed; without
    // `animate` every piece jumps to its built look. Raises onBuildComplete; grants no XP and marks
    // nothing for saving (the next save stores the full payment, the next load completes the zone).
    void BuildComplete(bool animate);

    void SaveState(SavedEntityData& entry) override;
    void LoadSavedState(SavedEntityData& entry) override;

    // Per-instance settings.
    float minSpend = 1.0f;
    float maxSpend = 100.0f;
    float buildCompleteXp = 10.0f;
    // The root of the pieces.
    engine::SceneObject* AnimatorRoot() const { return animatorRoot_.Get(); }
    void SetAnimatorRoot(engine::SceneObject* root) { animatorRoot_ = root; }
    // The zone's ground and price display: shown while the zone may start.
    engine::SceneObject* Offer() const { return offer_.Get(); }
    void SetOffer(engine::SceneObject* offer) { offer_ = offer; }

    BuildCompleteEvent onBuildComplete;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    bool CanStepInteraction() override { return CanStep(); }
    void OnStepInteraction() override;

private:
    bool CanStep() const;
    bool OwesAnything() const;
    // Once nothing is owed the payment is the whole price, whatever the sum of the steps came to.
    void SettlePaid();
    void AdvanceSteps();
    void DetectCompletion();
    void OnCompleted();
    void ReadOwed(const SavedEntityData& entry);
    void ReadPaid(const SavedEntityData& entry);
    IdleFramework::CurrencyController* LiveCurrency(const IdleFramework::Amount& entry) const;
    void ShowSpendIcon(const IdleFramework::CurrencyController& currency, float amount);

    CostList costs_;
    std::vector<float> prices_;  // each entry's configured amount
    std::vector<engine::Handle<BuildAnimator>> animators_;
    engine::Handle<engine::SceneObject> animatorRoot_;
    engine::Handle<engine::SceneObject> offer_;
    float cost_ = 0.0f;
    float paid_ = 0.0f;
    int32_t targetAnimator_ = -1;
    int32_t currentAnimator_ = -1;
    bool isComplete_ = false;
    bool xpGranted_ = false;
};

}  // namespace crownfield
