/*
 * Shows a currency's icon and amount and follows the onInvalidate event of the currency set when
 * it is enabled. A notification runs UpdateState, which refreshes the icon, compares the amount
 * with the last one shown, and only on a difference rewrites the label and asks for a punch.
 * currentAmount_ and iconShown_ remember what was last handled, so a repeated notification changes
 * nothing.
 */
#include "idle/UICurrencyController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/IconLibrary.h"
#include "idle/FormatCoins.h"

namespace IdleFramework {

// The listener id, the subscribed currency and the running punch are left out: they belong to the
// other element, and the copy gets its own in OnEnable and Punch.
UICurrencyController::UICurrencyController(const UICurrencyController& other)
    : Component(other),
      currency_(other.currency_),
      icon_(other.icon_),
      label_(other.label_),
      punchScale_(other.punchScale_),
      punchDuration_(other.punchDuration_) {}

void UICurrencyController::OnEnable() {
    if (currency_) {
        invalidateListener_ = currency_->onInvalidate.AddListener(GetLifetime(), [this] { UpdateState(); });
        // Kept apart from currency_, which SetCurrency may replace before OnDisable has to find
        // the currency holding this listener.
        subscribedCurrency_ = currency_;
    }
    UpdateState();
}

// A punch cut short by hiding the element ends at its rest scale, so the element can punch again.
void UICurrencyController::OnDisable() {
    if (subscribedCurrency_)
        subscribedCurrency_->onInvalidate.RemoveListener(invalidateListener_);
    subscribedCurrency_.reset();
    punch_.Complete();
}

void UICurrencyController::UpdateState() {
    if (!currency_)
        return;
    ShowIcon();
    const float amount = currency_->Amount();
    if (amount == currentAmount_)
        return;
    currentAmount_ = amount;
    if (engine::ui::Text* label = label_.Get())
        label->SetText(FormatCoins(amount));
    Punch();
}

void UICurrencyController::ShowIcon() {
    engine::ui::Image* icon = icon_.Get();
    const auto* icons = GetWorld().GetServices().Find<engine::ui::IconLibrary>();
    if (icon == nullptr || icons == nullptr || iconShown_ == currency_->Icon())
        return;
    iconShown_ = currency_->Icon();
    icon->SetSprite(icons->Find(iconShown_));
}

void UICurrencyController::Punch() {
    // A punch that ended without telling (its label's object went away) no longer counts as playing.
    if (animating_ && !punch_.IsActive())
        animating_ = false;
    engine::ui::Text* label = label_.Get();
    // While a punch plays, a further change updates the text only.
    if (animating_ || label == nullptr)
        return;
    animating_ = true;
    punch_ = engine::PunchScale(label->GetTransform(), punchScale_, punchDuration_, PUNCH_VIBRATO,
                                PUNCH_ELASTICITY)
                 .OnKill([self = engine::Handle<UICurrencyController>(this)] {
                     // The callback may run after this component is gone, so it checks a handle
                     // instead of using a raw this.
                     if (self)
                         self->animating_ = false;
                 });
}

}  // namespace IdleFramework
