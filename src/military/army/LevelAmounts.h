#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/LevelNode.h"
#include "idle/Amount.h"
#include "idle/IdleManager.h"

namespace crownfield {

// An amount of a currency as a level entry gives it: {"currency": "money", "amount": 25}. The currency is
// money or the id of one of the economy's currencies (checked when the file is read, with its place:
// "barracks[0].cost[1].currency: no currency with id 'x'"); the amount is above 0.
struct LevelAmount {
    std::string currency;
    float amount = 0.0f;

    static LevelAmount Read(LevelNode& entry);
    // The entry's array `field` of amounts; `required` makes a missing one an error.
    static std::vector<LevelAmount> ReadList(LevelNode& entry, std::string_view field, bool required);

    // The amounts with their live currencies from `idle`; one whose currency the economy lacks is logged
    // (naming `owner`) and left out.
    static std::vector<IdleFramework::Amount> Resolve(const std::vector<LevelAmount>& amounts,
                                                      const IdleFramework::IdleManager& idle,
                                                      std::string_view owner);
};

}  // namespace crownfield
