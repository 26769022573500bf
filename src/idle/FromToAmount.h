#pragma once

#include <vector>

#include "idle/Amount.h"

namespace IdleFramework {

// An exchange: the amounts paid and the amount received (trades, recruiting, rewards).
class FromToAmount {
public:
    FromToAmount() = default;
    FromToAmount(std::vector<Amount> from, Amount to)
        : fromAmounts_(std::move(from)), toAmount_(std::move(to)) {}

    const std::vector<Amount>& FromAmounts() const { return fromAmounts_; }
    const Amount& ToAmount() const { return toAmount_; }

    // True when the receiving currency is live and every paid entry is positive, has a live currency, and
    // that currency holds everything asked of it: a currency listed twice must hold both entries together.
    // Every entry is looked up (and its currency kept), even after one that fails. An empty payment list
    // can be paid.
    bool CanTransferAmount() const;

    // Pays every entry in list order (each currency recomputed after its removal), then grants the
    // received amount. Refused as a whole, changing nothing, when CanTransferAmount() is false.
    bool TryTransferAmount() const;

private:
    std::vector<Amount> fromAmounts_;
    Amount toAmount_;
};

}  // namespace IdleFramework
