#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "tradingPost": a market stall with a round zone before it where the hero trades, and a sign over it
// with one trade row per offer. While the hero stands in the zone every offer is traded as often as
// each step allows, in faster and larger steps the longer the hero stays; the stay ends once no offer
// can be paid. Saves nothing. Positions inside it are relative to it.
//   position, rotation, scale   see Placement
//   economy           the economy entry of the offers' currencies
//   style             the style of the stall's awning (space "style")
//   offers            at least one, each {"from": [amounts], "to": amount}: `from` what one trade pays
//                     (at least one amount), `to` what it gives; amounts as {"currency", "amount"}
//                     (money or a currency of the economy, amount above 0)
//   minTransactions   trades of each offer per step at the start of a stay (default 1, not negative)
//   maxTransactions   the same once a step runs every frame (default 10, not below minTransactions)
//   maxTimeout, minTimeout, timeoutSmoothing   the steps' timing (1, 0.1, 0.8; see interactionZone)
//   zone              {position ([0, 0, 3]), radius (3), timeout (0.3)}
//   tile, tiles, hint the land it stands on (see TileFeaturePrefab)
class TradingPostBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
