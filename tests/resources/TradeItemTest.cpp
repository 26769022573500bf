/*
 * Fills a trade row through SetValues and reads back its texts and plus signs. The paid amounts
 * are children of one container, while the received amount has an entry of its own. No frame is
 * stepped between filling and reading, so the row has to be right as soon as SetValues returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "idle/CurrencyData.h"
#include "resources/TradeItemPrefab.h"
#include "support/FrameStepping.h"

namespace crownfield {
namespace {

using IdleFramework::Amount;
using IdleFramework::CurrencyData;

// A trade row as the game builds it, on a canvas.
class TradeItemTest : public ::testing::Test {
protected:
    struct Entry {
        std::string amount;
        bool plus;
        bool operator==(const Entry&) const = default;
    };

    // What the paid entries show, in order.
    std::vector<Entry> Paid() const {
        std::vector<Entry> entries;
        // Goes through the container's children, so entries left over from an earlier SetValues
        // would show up as extra items.
        for (engine::SceneObject* child : row.FromContainer()->GetChildren()) {
            const auto* entry = child->GetComponent<TradeItemCurrencyController>();
            entries.push_back({entry->Label()->GetText(), entry->Plus()->IsActiveSelf()});
        }
        return entries;
    }

    // Order matters: the canvas is made in the engine's world and the row on the canvas.
    engine::Engine engine;
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(engine.GetWorld(), "Canvas");
    TradeItemController& row = TradeItemPrefab{}.Build(canvas.GetObject(), "Offer", {0.0f, 0.0f});
    std::shared_ptr<CurrencyData> money = std::make_shared<CurrencyData>("money", "Money", "money");
    std::shared_ptr<CurrencyData> wood = std::make_shared<CurrencyData>("wood", "Wood", "wood");
    std::shared_ptr<CurrencyData> soldiers =
        std::make_shared<CurrencyData>("soldiers", "Soldiers", "soldiers");
};

TEST_F(TradeItemTest, EveryPaidEntryButTheLastIsFollowedByAPlusSign) {
    // The two wood amounts stay separate entries. 12500 is shortened to 12.5K, and 0.5 loses its
    // leading zero.
    row.SetValues(std::vector<Amount>{{money, 25.0f}, {wood, 12500.0f}, {wood, 0.5f}},
                  Amount{soldiers, 1.0f});
    EXPECT_EQ(Paid(), (std::vector<Entry>{{"25", true}, {"12.5K", true}, {".5", false}}));
    EXPECT_EQ(row.ToCurrency()->Label()->GetText(), "1");
    EXPECT_FALSE(row.ToCurrency()->Plus()->IsActiveSelf());

    row.SetValues(std::vector<Amount>{{money, 40.0f}}, std::nullopt);
    EXPECT_EQ(Paid(), (std::vector<Entry>{{"40", false}})) << "rebuilt, not added to";
    EXPECT_EQ(row.ToCurrency()->Label()->GetText(), "1") << "no new amount: the received entry stays";
}

TEST_F(TradeItemTest, NothingPaidLeavesOnlyTheReceivedAmount) {
    // This leaves one paid entry, so the empty list below shows that nullopt clears the paid side,
    // whereas for the received amount it changes nothing.
    row.SetValues(std::vector<Amount>{{money, 25.0f}}, Amount{soldiers, 1.0f});
    row.SetValues(std::nullopt, Amount{soldiers, 2.0f});
    EXPECT_TRUE(Paid().empty());
    EXPECT_EQ(row.ToCurrency()->Label()->GetText(), "2");
}

}  // namespace
}  // namespace crownfield
