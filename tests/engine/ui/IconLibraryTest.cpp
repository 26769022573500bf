#include <gtest/gtest.h>

#include <set>

#include "engine/platform/LogCapture.h"
#include "engine/ui/IconLibrary.h"

namespace engine::ui {
namespace {

struct Rgba {
    int r, g, b, a;
};

// The atlas pixel at a point of the sprite (normalised, 0,0 bottom left).
Rgba PixelAt(const render::TextureStore& store, const Sprite& sprite, Vector2 normalized) {
    const render::Image* atlas = store.Get(sprite.texture);
    Vector2 uv = sprite.UvAt(normalized);
    int x = std::min(atlas->width - 1, static_cast<int>(uv.x * static_cast<float>(atlas->width)));
    int y = std::min(atlas->height - 1, static_cast<int>(uv.y * static_cast<float>(atlas->height)));
    const uint8_t* p = &atlas->rgba[static_cast<size_t>((y * atlas->width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

class IconLibraryFixture : public ::testing::Test {
protected:
    render::TextureStore store;
    IconLibrary library{store};
};

TEST_F(IconLibraryFixture, EveryGameIconHasItsOwnPaintedCell) {
    const char* names[] = {"money", "wood",     "food",  "iron",  "stone", "soldiers", "crown",
                           "xp",    "settings", "close", "arrow", "lock",  "haptics"};
    std::set<std::pair<float, float>> cells;
    for (const char* name : names) {
        ASSERT_TRUE(library.Has(name)) << name;
        Sprite sprite = library.Find(name);
        EXPECT_EQ(sprite.texture, library.Atlas());
        EXPECT_EQ(sprite.pixelSize, (Vector2{64, 64}));
        cells.insert({sprite.uv.x, sprite.uv.y});
        // A good part of the cell is painted, and the very corner stays clear.
        int opaque = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                opaque += PixelAt(store, sprite, {(x + 0.5f) / 16.0f, (y + 0.5f) / 16.0f}).a > 200 ? 1 : 0;
        }
        EXPECT_GT(opaque, 256 / 8) << name;
        EXPECT_EQ(PixelAt(store, sprite, {0.01f, 0.01f}).a, 0) << name;
    }
    EXPECT_EQ(cells.size(), std::size(names)) << "no two icons share a cell";
    EXPECT_EQ(library.Find("coin"), library.Find("money"));
    EXPECT_EQ(library.Find("swords"), library.Find("soldiers"));
    EXPECT_EQ(library.Find("kingdoms"), library.Find("crown"));
}

TEST_F(IconLibraryFixture, IconsHaveTheirColours) {
    Rgba coin = PixelAt(store, library.Find("money"), {0.6f, 0.4f});
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.r, coin.b + 100) << "gold";
    Rgba cross = PixelAt(store, library.Find("close"), {0.5f, 0.5f});
    EXPECT_GT(cross.r + cross.g + cross.b, 700) << "the white cross over the red disc";
    Rgba disc = PixelAt(store, library.Find("close"), {0.5f, 0.15f});
    EXPECT_GT(disc.r, 180);
    EXPECT_LT(disc.g, 100);
}

TEST_F(IconLibraryFixture, UnknownNamesShowThePlaceholderAndLogOnce) {
    LogCapture log;
    Sprite sprite = IconLibrary::Get("dragon");
    EXPECT_EQ(sprite, library.Placeholder());
    IconLibrary::Get("dragon");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dragon"));
    Rgba checker = PixelAt(store, sprite, {0.1f, 0.1f});
    EXPECT_EQ(checker.r, 255);
    EXPECT_EQ(checker.g, 0);
    EXPECT_EQ(checker.b, 255);
}

TEST(IconLibraryCurrent, GetWithoutALibraryGivesAFlatSpriteAndAnError) {
    LogCapture log;
    EXPECT_FALSE(IconLibrary::Get("money").IsSet());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine::ui
