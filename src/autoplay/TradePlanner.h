#pragma once

#include <vector>

#include "autoplay/Planner.h"

namespace crownfield {

class TradeController;

// Trading posts: stands at a post on open land while it pays, as long as none of its payable offers
// spends a currency the player is saving for (a building waiting for wood keeps the wood); walks around a
// post that would trade on the way elsewhere.
class TradePlanner : public Planner {
public:
    void Propose(const PlayView& view, std::vector<Intent>& intents) override;
    void KeepOut(const PlayView& view, std::vector<Obstacles::Circle>& places) const override;

    // Whether the post would trade now without spending what the player saves for.
    static bool WorthTrading(const PlayView& view, const TradeController& post);
};

}  // namespace crownfield
