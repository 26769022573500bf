/*
 * Registers the currency icons in an icon library and checks what was painted for them. The
 * fixture's constructor does the registering, and the tests then look icons up by name and read
 * their pixels from the texture store behind the library.
 */
#include <gtest/gtest.h>

#include "engine/ui/IconAtlasCheck.h"
#include "engine/ui/IconLibrary.h"
#include "idle/CurrencyIcons.h"

namespace IdleFramework {
namespace {

using engine::ui::testing::ExpectEachIconPaintedInACellOfItsOwn;
using engine::ui::testing::PixelAt;
using engine::ui::testing::Rgba;

class CurrencyIconsTest : public ::testing::Test {
protected:
    CurrencyIconsTest() { RegisterCurrencyIcons(library); }

    engine::render::TextureStore store;
    engine::ui::IconLibrary library{store};
};

TEST_F(CurrencyIconsTest, EveryCurrencyHasItsOwnPaintedCellBesideTheInterfaceIcons) {
    ExpectEachIconPaintedInACellOfItsOwn(store, library,
                                         {"money", "wood", "food", "iron", "stone", "soldiers", "crown", "xp",
                                          "tile", "house", "settings", "close", "lock"});
    // An alias must resolve to the very same icon, so it has no cell of its own and is left out of
    // the list above.
    EXPECT_EQ(library.Find("coin"), library.Find("money"));
    EXPECT_EQ(library.Find("swords"), library.Find("soldiers"));
    EXPECT_EQ(library.Find("kingdoms"), library.Find("crown"));
    EXPECT_EQ(library.Find("star"), library.Find("xp"));
}

TEST_F(CurrencyIconsTest, MoneyIsAGoldCoin) {
    Rgba coin = PixelAt(store, library.Find("money"), {0.6f, 0.4f});
    EXPECT_GT(coin.r, 200);
    // A white or grey coin would pass the brightness check but fail this one.
    EXPECT_GT(coin.r, coin.b + 100) << "gold";
}

}  // namespace
}  // namespace IdleFramework
