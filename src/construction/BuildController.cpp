/*
 * Turns the hero's stay in a zone into payments and the payments into finished pieces. A step
 * lowers what each cost entry owes, raises paid_ and recomputes targetAnimator_; the frame update
 * then moves currentAnimator_ towards that target, one finished piece at a time, and reports
 * completion after the last. Saving stores the amounts and the XP flag but no piece index, since
 * loading derives the index from the paid share.
 */
#include "construction/BuildController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/GameManager.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "tiles/ShowWhen.h"

namespace crownfield {

namespace {

using GameSave = SaveManager<SaveData>;

}  // namespace

std::string BuildController::OwedKey(const IdleFramework::CurrencyData& currency) {
    return "build_currency_" + currency.Id() + "_amount";
}

BuildController::BuildController(const BuildController& other)
    : TimerInteractionController(other),
      ISavedEntityListener(other),
      minSpend(other.minSpend),
      maxSpend(other.maxSpend),
      buildCompleteXp(other.buildCompleteXp),
      onBuildComplete(other.onBuildComplete),
      prices_(other.prices_),
      animators_(other.animators_),
      animatorRoot_(other.animatorRoot_),
      offer_(other.offer_),
      cost_(other.cost_),
      paid_(other.paid_),
      targetAnimator_(other.targetAnimator_),
      currentAnimator_(other.currentAnimator_),
      isComplete_(other.isComplete_),
      xpGranted_(other.xpGranted_) {
    // Steps lower the amounts in place, so sharing the entries would let a payment at one zone
    // reduce the debt of another. Each entry is dereferenced and must not be null.
    for (const auto& entry : other.costs_)
        costs_.push_back(std::make_shared<IdleFramework::Amount>(*entry));
}

void BuildController::AddCost(std::shared_ptr<IdleFramework::CurrencyData> currency, float amount) {
    costs_.push_back(std::make_shared<IdleFramework::Amount>(std::move(currency), amount));
}

void BuildController::Awake() {
    animators_.clear();
    if (const engine::SceneObject* root = animatorRoot_.Get()) {
        for (BuildAnimator* piece : root->GetComponentsInChildren<BuildAnimator>(true))
            animators_.emplace_back(piece);
    }
    for (const engine::Handle<BuildAnimator>& piece : animators_)
        piece->Init();
    cost_ = 0.0f;
    prices_.clear();
    // prices_ runs parallel to costs_ and keeps the full amounts, which the entries lose as they
    // are paid. Loading clamps against prices_ and cost_, so both are filled before the zone
    // registers with the save manager.
    for (const auto& entry : costs_) {
        prices_.push_back(entry->amount);
        cost_ += entry->amount;
    }
    GameSave::AddListener(this);
}

// Pieces that a load already completed keep their built look: a reset skips them.
void BuildController::Start() {
    for (const engine::Handle<BuildAnimator>& piece : animators_) {
        if (BuildAnimator* animator = piece.Get())
            animator->ResetAnimation();
    }
}

void BuildController::Update() {
    // The order matters: a target raised during the base update is acted on in the same frame, and
    // a piece that finishes the moment it starts is seen by DetectCompletion at once.
    TimerInteractionController::Update();
    AdvanceSteps();
    DetectCompletion();
    ShowWhen(offer_.Get(), CanStep());
}

BuildAnimator* BuildController::AnimatorAt(int32_t index) const {
    if (index < 0 || index >= AnimatorCount())
        return nullptr;
    return animators_[static_cast<size_t>(index)].Get();
}

float BuildController::CurrentStepAmount() const {
    const float share = std::max(CurrentTimeoutPercent(), 0.0f);
    // With minSpend 1, maxSpend 100 and a share of 0.5 this is 1 + 99 * 0.5 = 50.5, rounded up to
    // 51. A negative share counts as 0.
    return std::ceil(minSpend + (maxSpend - minSpend) * share);
}

int32_t BuildController::GetTargetAnimator() const {
    if (cost_ <= 0.0f || animators_.empty())
        return -1;
    // With 4 pieces and a cost of 100, paying 50 gives 2 - 1 = 1, so pieces 0 and 1 are earned.
    // Paying 49 gives 0.96, which floors to 0, and paying 10 gives -0.6, which floors to -1.
    const float earned = std::floor(paid_ / cost_ * static_cast<float>(AnimatorCount()) - 1.0f);
    return std::clamp(static_cast<int32_t>(earned), int32_t{-1}, AnimatorCount() - 1);
}

bool BuildController::OwesAnything() const {
    return std::any_of(costs_.begin(), costs_.end(), [](const auto& entry) { return entry->amount > 0.0f; });
}

bool BuildController::CanStep() const {
    // The exact comparison of floats works because SettlePaid copies cost_ into paid_ instead of
    // relying on the sum.
    return paid_ != cost_ && OwesAnything();
}

void BuildController::SettlePaid() {
    // Rounding in many small additions could leave paid_ just short. At 99.99 of 100 with 4 pieces
    // the target would floor to 2, and the last piece would never start.
    if (!OwesAnything())
        paid_ = cost_;
}

void BuildController::OnStepInteraction() {
    TimerInteractionController::OnStepInteraction();
    const float step = CurrentStepAmount();
    float total = 0.0f;
    for (const auto& entry : costs_) {
        const float held = entry->currencyData ? entry->currencyData->Amount() : 0.0f;
        // The smallest of debt, step and balance is taken: owing 30 with a step of 51 and 20 held
        // takes 20. Each currency is charged separately, so one that has run out does not stop the
        // others.
        const float amount = std::min({entry->amount, step, held});
        IdleFramework::CurrencyController* currency = LiveCurrency(*entry);
        if (amount <= 0.0f || currency == nullptr || !currency->TryRemoveAmount(amount))
            continue;
        // The debt falls only after the currency was really removed, so a refused removal leaves
        // the entry as it was.
        entry->amount -= amount;
        ShowSpendIcon(*currency, amount);
        total += amount;
    }
    if (total == 0.0f)
        return;
    paid_ += total;
    SettlePaid();
    GameSave::SetDirty(this);
    // Computed after SettlePaid, so that the final payment reaches the last piece.
    targetAnimator_ = GetTargetAnimator();
}

// One advance per frame at most: a piece starts in the frame update that finds the one before it done.
void BuildController::AdvanceSteps() {
    // The first piece has nothing to wait for and starts from -1 directly. After that the index
    // moves only past a piece that is done, or one that no longer exists, which would otherwise
    // block the rest.
    if (targetAnimator_ >= 0 && currentAnimator_ < targetAnimator_) {
        if (currentAnimator_ < 0) {
            currentAnimator_ = 0;
        } else if (const BuildAnimator* current = AnimatorAt(currentAnimator_);
                   current == nullptr || current->IsDone()) {
            ++currentAnimator_;
        }
    }
    if (BuildAnimator* current = AnimatorAt(currentAnimator_);
        current != nullptr && !current->IsAnimating() && !current->IsDone())
        current->Animate();
}

void BuildController::DetectCompletion() {
    if (isComplete_)
        return;
    // Only the last piece's index counts. BuildComplete sets the index one past it, so this check
    // does not raise the event a second time or grant XP after an instant completion.
    if (animators_.empty() || currentAnimator_ != AnimatorCount() - 1)
        return;
    const BuildAnimator* last = AnimatorAt(currentAnimator_);
    isComplete_ = last == nullptr || last->IsDone();
    if (isComplete_)
        OnCompleted();
}

void BuildController::OnCompleted() {
    onBuildComplete.Invoke();
    // The event comes before this test, so a zone loaded as finished still informs its listeners
    // while the XP is skipped.
    if (xpGranted_)
        return;
    xpGranted_ = true;
    GameSave::SetDirty(this);
    if (IdleFramework::IdleManager* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld()))
        idle->AddXp(buildCompleteXp);
}

void BuildController::BuildComplete(bool animate) {
    paid_ = cost_;
    for (const auto& entry : costs_)
        entry->amount = 0.0f;
    if (!animate) {
        for (const engine::Handle<BuildAnimator>& piece : animators_) {
            if (BuildAnimator* animator = piece.Get())
                animator->Complete();
        }
    }
    // One past the last piece, where AnimatorAt gives nullptr, so AdvanceSteps has nothing to
    // start.
    targetAnimator_ = currentAnimator_ = AnimatorCount();
    onBuildComplete.Invoke();
}

void BuildController::SaveState(SavedEntityData& entry) {
    for (const auto& cost : costs_) {
        if (cost->currencyData)
            entry.SetValue(OwedKey(*cost->currencyData), cost->amount);
    }
    entry.SetValue(PAID_KEY, paid_);
    // Written only once granted; when the key is absent, loading keeps the flag's current value.
    if (xpGranted_)
        entry.SetValue(COMPLETE_KEY, true);
}

void BuildController::LoadSavedState(SavedEntityData& entry) {
    ReadOwed(entry);
    ReadPaid(entry);
    xpGranted_ = entry.GetValue(COMPLETE_KEY, xpGranted_);
    // The debt decides: when every stored amount is 0, the payment becomes the full price before
    // the earned pieces are worked out.
    SettlePaid();
    if (paid_ <= 0.0f)
        return;
    const int32_t earned = GetTargetAnimator();
    for (int32_t index = 0; index <= earned; ++index) {
        if (BuildAnimator* piece = AnimatorAt(index))
            piece->Complete();
    }
    // Both indices land on the last earned piece, so building resumes with the next one. When all
    // are earned, the next DetectCompletion finds the last piece done and reports completion.
    targetAnimator_ = currentAnimator_ = earned;
}

// A stored amount outside what the entry can owe (a price lowered since, a damaged record) is kept in.
void BuildController::ReadOwed(const SavedEntityData& entry) {
    for (size_t i = 0; i < costs_.size(); ++i) {
        IdleFramework::Amount& cost = *costs_[i];
        if (!cost.currencyData)
            continue;
        const float stored = entry.GetValue(OwedKey(*cost.currencyData), cost.amount);
        // A stored debt of 150 on a price of 100 becomes 100, and a negative one becomes 0.
        // Without a stored value the entry keeps its current amount.
        cost.amount = std::clamp(stored, 0.0f, prices_[i]);
        if (cost.amount != stored) {
            engine::Log::Warning("[BuildController] '" + GetObject().GetName() + "' owed " +
                                 IdleFramework::FormatCoins(stored) + " " + cost.currencyData->Id() +
                                 " of a price of " + IdleFramework::FormatCoins(prices_[i]) + "; it owes " +
                                 IdleFramework::FormatCoins(cost.amount));
        }
    }
}

void BuildController::ReadPaid(const SavedEntityData& entry) {
    const float stored = entry.GetValue(PAID_KEY, paid_);
    paid_ = std::clamp(stored, 0.0f, cost_);
    if (paid_ != stored) {
        engine::Log::Warning("[BuildController] '" + GetObject().GetName() + "' had paid " +
                             IdleFramework::FormatCoins(stored) + " of a price of " +
                             IdleFramework::FormatCoins(cost_) + "; it counts as " +
                             IdleFramework::FormatCoins(paid_));
    }
}

IdleFramework::CurrencyController* BuildController::LiveCurrency(const IdleFramework::Amount& entry) const {
    const auto* idle = engine::SingleInstance<IdleFramework::IdleManager>::In(GetWorld());
    // Without an idle manager there is no live currency, and the step skips the entry without
    // charging it.
    return idle != nullptr ? idle->GetCurrency(entry.currencyData.get()) : nullptr;
}

void BuildController::ShowSpendIcon(const IdleFramework::CurrencyController& currency, float amount) {
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    // The icon is only for show: without a game manager or interface the payment still counts.
    if (IdleFramework::InterfaceManager* hud = game != nullptr ? game->InterfaceManager() : nullptr)
        hud->AnimateParticleSpend(currency, amount, GetObject());
}

}  // namespace crownfield
