#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "resources/TradeItemController.h"

namespace crownfield {

// The look of a trade row on an interface: the paid currencies side by side at the left, an arrow, the
// received currency at the right, each entry an icon with its quantity beside it. `height` sets the
// size of everything (entries are as high as the row); `quantityWidth`, in font sizes, the room each
// quantity takes (enough for "999K" by default; a row of small prices may take less).
struct TradeItemPrefab {
    float height = 48.0f;
    float fontSize = 30.0f;
    float quantityWidth = 2.4f;

    // The row's whole width with `entries` paid currencies, for a board that holds it.
    float Width(int entries) const;

    // The row as a child of `parent`, centred at `position` (anchor and pivot in the middle).
    TradeItemController& Build(engine::SceneObject& parent, const std::string& name,
                               engine::Vector2 position) const;
};

}  // namespace crownfield
