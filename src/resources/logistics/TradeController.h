#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "idle/FromToAmount.h"
#include "interaction/TimerInteractionController.h"
#include "resources/TradeItemController.h"

namespace crownfield {

// A trading post: a timed zone that exchanges currencies while the hero stands in it. Each offer pays
// its from-amounts (wood, food, ...) for its to-amount (money), and every step performs each offer, in
// list order, up to CurrentStepTransactions times; that number grows from minTransactions towards
// maxTransactions as the steps speed up during a stay. Each offer shows as a trade row under the items
// container, built once at creation.
//
// An offer is paid whole or not at all: a currency listed twice must hold both shares together, and the
// same summed check decides its animations and its transfer. An offer without from-amounts never
// trades (it would pay out for nothing). The stay ends on the frame no offer can be paid any more.
class TradeController : public TimerInteractionController {
public:
    bool IsInteractable() const override;

    // The smallest whole number not below minTransactions + (maxTransactions − minTransactions) × the
    // timeout's progress; at least 0.
    float CurrentStepTransactions() const;
    // Whether `offer` can be paid now.
    static bool CanTrade(const IdleFramework::FromToAmount& offer);

    const std::vector<IdleFramework::FromToAmount>& Offers() const { return fromToAmounts_; }
    void SetOffers(std::vector<IdleFramework::FromToAmount> offers) { fromToAmounts_ = std::move(offers); }
    // Builds one row per offer from the template under the container (the container's children go
    // first); rows already built are replaced.
    void BuildRows();
    void SetItemsContainer(engine::SceneObject* container) { itemsContainer_ = container; }
    engine::SceneObject* ItemsContainer() const { return itemsContainer_.Get(); }
    void SetItemTemplate(TradeItemController* row) { itemTemplate_ = row; }
    // The trades performed so far, for the summary and the tests.
    int Transactions() const { return transactions_; }

    float minTransactions = 1.0f;
    float maxTransactions = 10.0f;

protected:
    void Awake() override { BuildRows(); }
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

private:
    void Trade(const IdleFramework::FromToAmount& offer);

    std::vector<IdleFramework::FromToAmount> fromToAmounts_;
    engine::Handle<engine::SceneObject> itemsContainer_;
    engine::Handle<TradeItemController> itemTemplate_;
    int transactions_ = 0;
};

}  // namespace crownfield
