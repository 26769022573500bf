/*
 * Checks that the icon library paints icons into cells of one shared atlas and finds them again by
 * name. Most tests use a fixture with a texture store, a library and a world that offers the
 * library as a service; they register or look up icons and then read atlas pixels through the
 * returned sprites. Refused or unknown names are checked through captured log lines.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/IconArt.h"
#include "engine/ui/IconAtlasCheck.h"
#include "engine/ui/IconLibrary.h"

namespace engine::ui {
namespace {

using testing::ExpectEachIconPaintedInACellOfItsOwn;
using testing::PixelAt;
using testing::Rgba;

// A game's icon: a green disc.
void PaintGem(IconPainter& painter) {
    // A radius of 0.4 covers about half the cell and leaves its corners clear, as the shared cell
    // check demands.
    painter.Fill(IconShape::Circle({0.5f, 0.5f}, 0.4f), HexColor(0x2EBD59));
}

// A different picture for the same name.
void PaintRedGem(IconPainter& painter) {
    painter.Fill(IconShape::Circle({0.5f, 0.5f}, 0.4f), HexColor(0xD93B30));
}

// Member order matters: the library needs the store, and the registration needs both the world and
// the library. Destruction runs in reverse, so the registration goes first.
class IconLibraryFixture : public ::testing::Test {
protected:
    render::TextureStore store;
    IconLibrary library{store};
    World world;
    ServiceRegistration registration = world.GetServices().Provide(library);
};

TEST_F(IconLibraryFixture, EveryInterfaceIconHasItsOwnPaintedCell) {
    ExpectEachIconPaintedInACellOfItsOwn(store, library, {"settings", "close", "arrow", "lock", "haptics"});
    // Aliases give an equal sprite, so they share the cell and cost no room.
    EXPECT_EQ(library.Find("gear"), library.Find("settings"));
    EXPECT_EQ(library.Find("cross"), library.Find("close"));
}

TEST_F(IconLibraryFixture, IconsHaveTheirColours) {
    Rgba cross = PixelAt(store, library.Find("close"), {0.5f, 0.5f});
    EXPECT_GT(cross.r + cross.g + cross.b, 700) << "the white cross over the red disc";
    // Straight below the centre, past the end of the cross but still on the disc.
    Rgba disc = PixelAt(store, library.Find("close"), {0.5f, 0.15f});
    EXPECT_GT(disc.r, 180);
    EXPECT_LT(disc.g, 100);
}

// The engine paints no game's icons; a game adds its own, and sprites taken before keep their picture.
TEST_F(IconLibraryFixture, AGameRegistersItsIconsByName) {
    EXPECT_FALSE(library.Has("money"));
    // A copy taken before registering, to compare with the library's later answer and to read the
    // old cell.
    const Sprite settingsBefore = library.Find("settings");

    library.Register({{"gem", "jewel"}, PaintGem});
    ASSERT_TRUE(library.Has("gem"));
    EXPECT_EQ(library.Find("jewel"), library.Find("gem"));
    ExpectEachIconPaintedInACellOfItsOwn(store, library, {"gem", "settings", "close"});
    Rgba gem = PixelAt(store, library.Find("gem"), {0.5f, 0.5f});
    EXPECT_GT(gem.g, 150);
    EXPECT_LT(gem.r, 100);
    EXPECT_EQ(library.Find("settings"), settingsBefore) << "the earlier cells stay where they were";
    EXPECT_GT(PixelAt(store, settingsBefore, {0.5f, 0.8f}).a, 200) << "and keep their pictures";

    // Only one of the two names is registered again, so "gem" gets a new cell and "jewel" keeps
    // the green one.
    library.Register({{"gem"}, PaintRedGem});
    EXPECT_GT(PixelAt(store, library.Find("gem"), {0.5f, 0.5f}).r, 180) << "a name registered again moves";
    EXPECT_GT(PixelAt(store, library.Find("jewel"), {0.5f, 0.5f}).g, 150) << "its old alias stays";
}

TEST_F(IconLibraryFixture, AnIconThatCannotBePaintedOrPlacedIsRefusedWithALogLine) {
    LogCapture log;
    library.Register({{"blank"}, nullptr});
    // An icon without a name could never be looked up, so it is refused like the one without a
    // painter.
    library.Register({{}, PaintGem});
    EXPECT_FALSE(library.Has("blank"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    // The atlas is full once every cell but the placeholder's holds an icon.
    const std::size_t interfaceIcons = InterfaceIcons().size();
    const int room =
        IconLibrary::kAtlasColumns * IconLibrary::kAtlasRows - 1 - static_cast<int>(interfaceIcons);
    // Registering the same name again takes a fresh cell each time, so one name is enough to fill
    // the atlas.
    for (int i = 0; i < room; ++i)
        library.Register({{"gem"}, PaintGem});
    // Starts after the filling, so that the line it finds comes from the registration that did not
    // fit.
    LogCapture full;
    library.Register({{"one too many"}, PaintRedGem});
    EXPECT_FALSE(library.Has("one too many"));
    EXPECT_TRUE(full.Contains(LogLevel::Error, "no room left in the atlas for icon 'one too many'"));
    EXPECT_GT(PixelAt(store, library.Find("gem"), {0.5f, 0.5f}).g, 150) << "the last cell is untouched";
}

TEST_F(IconLibraryFixture, UnknownNamesShowThePlaceholderAndLogOnce) {
    LogCapture log;
    Sprite sprite = IconLibrary::Get(world, "dragon");
    EXPECT_EQ(sprite, library.Placeholder());
    // The second request for the same name must add no further warning.
    IconLibrary::Get(world, "dragon");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dragon"));
    Rgba checker = PixelAt(store, sprite, {0.1f, 0.1f});
    EXPECT_EQ(checker.r, 255);
    EXPECT_EQ(checker.g, 0);
    EXPECT_EQ(checker.b, 255);
}

// With no library in the world there is no placeholder to show either, so the sprite is unset and
// the log line is an error, not a warning.
TEST(IconLibraryOfAWorld, GetWithoutALibraryGivesAFlatSpriteAndAnError) {
    World world;
    LogCapture log;
    EXPECT_FALSE(IconLibrary::Get(world, "money").IsSet());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::ui
