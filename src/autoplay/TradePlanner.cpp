/*
 * Turns trading posts into harvest intents and into circles that walks should avoid. Propose puts
 * each post through WorthTrading, while KeepOut asks only whether a post is interactable, so a
 * post refused for its price is still walked around. Nothing is stored between calls: both answers
 * follow the view passed in.
 */
#include "autoplay/TradePlanner.h"

#include "autoplay/ZonePlace.h"
#include "resources/logistics/TradeController.h"

namespace crownfield {

bool TradePlanner::WorthTrading(const PlayView& view, const TradeController& post) {
    bool pays = false;
    for (const IdleFramework::FromToAmount& offer : post.Offers()) {
        if (!TradeController::CanTrade(offer))
            continue;
        pays = true;
        // One currency in shortfall vetoes the whole post, not just its offer: with one payable
        // offer costing stone and another costing wood that is 5 short, the answer is false.
        for (const IdleFramework::Amount& paid : offer.FromAmounts())
            if (paid.currencyData && view.Shortfall(paid.currencyData->Id()) > 0.0f)
                return false;
    }
    return pays;
}

void TradePlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    for (const TradeController* post : view.Objects<TradeController>()) {
        if (!WorthTrading(view, *post))
            continue;
        // A post without a standing place gets no intent, since the walk would have no
        // destination.
        const std::optional<engine::Vector3> stand = ZonePlace::Standing(view, post->GetObject());
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Harvest;
        intent.cost = PlayView::FlatDistance(view.HeroPosition(), *stand);
        intent.target = &post->GetObject();
        intent.destination = *stand;
        intent.zoneCentre = post->GetTransform().GetPosition();
        intent.zoneRadius = ZonePlace::Radius(post->GetObject());
        intent.arrivalRadius = 0.8f;
        intent.progress = static_cast<float>(post->Transactions());
        intent.label = "trade at the post";
        intents.push_back(std::move(intent));
    }
}

void TradePlanner::KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const {
    for (const TradeController* post : view.Objects<TradeController>()) {
        if (post->IsInteractable())
            places.push_back({post->GetTransform().GetPosition(), ZonePlace::Radius(post->GetObject()),
                              &post->GetObject()});
    }
}

}  // namespace crownfield
