#pragma once

#include "engine/core/Event.h"

namespace crownfield {

// Raised after a collected piece has been credited to its currency.
using CollectCurrencyEvent = engine::Event<>;

}  // namespace crownfield
