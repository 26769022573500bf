/*
 * Turns uncollected pieces on the ground into walking intents and tracks how many coins remain.
 * Propose looks at pieces of every currency, while CoinsLeft counts main-currency pieces only and
 * feeds both Remaining and the two milestones. Observe compares the current count with the one
 * from its first call.
 */
#include "autoplay/CoinPlanner.h"

#include <cstdio>
#include <unordered_set>

#include "autoplay/StoragePlanner.h"
#include "idle/InterfaceManager.h"
#include "resources/CollectibleController.h"

namespace crownfield {

namespace {

bool IsCoin(const CollectibleController& piece) {
    // The null check has to come first: a piece may carry no currency data, and then it counts as
    // no coin.
    const auto& data = piece.Amount().currencyData;
    return data != nullptr && data->Id() == IdleFramework::InterfaceManager::MAIN_CURRENCY_ID;
}

std::string Label(const CollectibleController& piece) {
    const auto& data = piece.Amount().currencyData;
    char amount[32];
    // %g drops trailing zeros, so 25.0 of a currency with the id "money" reads "collect 25 money".
    std::snprintf(amount, sizeof amount, "%g", piece.Amount().amount);
    return std::string("collect ") + amount + " " +
           (data != nullptr ? data->Id() : std::string("of nothing"));
}

}  // namespace

void CoinPlanner::Propose(const PlayView& view, std::vector<Intent>& intents) {
    // Pieces a worker's swing threw out fly to that worker.
    const std::unordered_set<const CollectibleController*> workers = StoragePlanner::WorkersPieces(view);
    for (CollectibleController* piece : view.Objects<CollectibleController>()) {
        // A piece within the hero's reach flies in by itself once it may be picked up.
        if (piece->Collected() || workers.count(piece) != 0 ||
            PlayView::FlatDistance(piece->GetTransform().GetPosition(), view.HeroPosition()) <
                COLLECTOR_REACH)
            continue;
        const std::optional<engine::Vector3> stand =
            view.StandingPoint(piece->GetTransform().GetPosition(), REACH);
        if (!stand)
            continue;
        Intent intent;
        intent.kind = IntentKind::Collect;
        // Measured to the standing point rather than to the piece, as that is the way the hero
        // walks; the nearest piece wins.
        intent.cost = PlayView::FlatDistance(view.HeroPosition(), *stand);
        intent.target = &piece->GetObject();
        intent.destination = *stand;
        intent.arrivalRadius = ARRIVAL;
        intent.label = Label(*piece);
        intents.push_back(std::move(intent));
    }
}

int CoinPlanner::CoinsLeft(const PlayView& view) {
    int coins = 0;
    for (const CollectibleController* piece : view.Objects<CollectibleController>())
        coins += !piece->Collected() && IsCoin(*piece) ? 1 : 0;
    return coins;
}

int CoinPlanner::Remaining(const PlayView& view) const {
    return CoinsLeft(view);
}

void CoinPlanner::Observe(const PlayView& view, MilestoneLog& milestones) {
    const int left = CoinsLeft(view);
    // Negative means nothing was observed yet, so the first call sets the baseline and cannot
    // report a collected coin.
    if (startingCoins_ < 0)
        startingCoins_ = left;
    if (left < startingCoins_)
        milestones.Reach("first coin collected", view.GameTime());
    // Without the check on the starting count, a level that began with no coins would report them
    // all collected at once.
    if (startingCoins_ > 0 && left == 0)
        milestones.Reach("every coin collected", view.GameTime());
}

}  // namespace crownfield
