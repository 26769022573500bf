/*
 * Runs the exchange of a trading post. The offers are the one source for everything: they decide
 * whether the hero can interact, they are traded on each timed step, and they fill the sign's
 * rows. Each trade tests its offer again, since the trade before it may have used up the currency
 * both need.
 */
#include "resources/logistics/TradeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/ObjectExtensions.h"
#include "idle/InterfaceManager.h"

namespace crownfield {

bool TradeController::CanTrade(const IdleFramework::FromToAmount& offer) {
    return !offer.FromAmounts().empty() && offer.CanTransferAmount();
}

bool TradeController::IsInteractable() const {
    return std::any_of(fromToAmounts_.begin(), fromToAmounts_.end(), CanTrade);
}

bool TradeController::CanStepInteraction() {
    return IsInteractable();
}

// With 1 to 10 transactions and the timeout half way, the share is 1 + 9 × 0.5 = 5.5, which makes
// 6 trades of each offer.
float TradeController::CurrentStepTransactions() const {
    const float share = minTransactions + (maxTransactions - minTransactions) * CurrentTimeoutPercent();
    return std::max(0.0f, std::ceil(share));
}

// Shows the offers as they stand at this call; SetOffers alone leaves the rows unchanged. Without
// a template the old rows still go.
void TradeController::BuildRows() {
    engine::SceneObject* container = itemsContainer_.Get();
    const TradeItemController* original = itemTemplate_.Get();
    if (container == nullptr)
        return;
    ObjectExtensions::DestroyChildren(*container);
    if (original == nullptr)
        return;
    for (const IdleFramework::FromToAmount& offer : fromToAmounts_) {
        engine::SceneObject& copy = GetWorld().Instantiate(original->GetObject(), container);
        // The template is kept switched off, so its copy has to be switched on.
        copy.SetActive(true);
        copy.GetComponent<TradeItemController>()->SetValues(offer.FromAmounts(), offer.ToAmount());
    }
}

void TradeController::OnStepInteraction() {
    const float repetitions = CurrentStepTransactions();
    // Offers earlier in the list take their full share of a common currency before later ones get
    // a turn.
    for (const IdleFramework::FromToAmount& offer : fromToAmounts_)
        for (float done = 0.0f; done < repetitions; done += 1.0f)
            Trade(offer);
}

// The animations go with the transfer, on the same summed check: an offer that cannot be paid whole
// shows nothing and pays nothing.
void TradeController::Trade(const IdleFramework::FromToAmount& offer) {
    if (!CanTrade(offer))
        return;
    const GameManager* game = engine::SingleInstance<GameManager>::In(GetWorld());
    if (IdleFramework::InterfaceManager* bar = game != nullptr ? game->InterfaceManager() : nullptr) {
        for (const IdleFramework::Amount& paid : offer.FromAmounts())
            if (const IdleFramework::CurrencyController* currency = paid.Currency())
                bar->AnimateParticleSpend(*currency, paid.amount, GetObject());
        if (const IdleFramework::CurrencyController* received = offer.ToAmount().Currency())
            bar->AnimateParticleGain(*received, offer.ToAmount().amount, GetObject());
    }
    // The transfer comes after the animations were started, and only one that succeeds is counted.
    if (offer.TryTransferAmount())
        ++transactions_;
}

}  // namespace crownfield
