#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

#include "engine/ui/IconLibrary.h"

namespace engine::ui::testing {

struct Rgba {
    int r, g, b, a;
};

// The atlas pixel at a point of the sprite (normalised, 0,0 bottom left).
inline Rgba PixelAt(const render::TextureStore& store, const Sprite& sprite, Vector2 normalized) {
    const render::Image* atlas = store.Get(sprite.texture);
    Vector2 uv = sprite.UvAt(normalized);
    int x = std::min(atlas->width - 1, static_cast<int>(uv.x * static_cast<float>(atlas->width)));
    int y = std::min(atlas->height - 1, static_cast<int>(uv.y * static_cast<float>(atlas->height)));
    const uint8_t* p = &atlas->rgba[static_cast<size_t>((y * atlas->width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// Each named icon is in the library's atlas, in a cell no other of them uses, with a good part of the
// cell painted and its very corner clear.
inline void ExpectEachIconPaintedInACellOfItsOwn(const render::TextureStore& store,
                                                 const IconLibrary& library,
                                                 std::initializer_list<std::string_view> names) {
    std::set<std::pair<float, float>> cells;
    for (std::string_view name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(library.Has(name));
        Sprite sprite = library.Find(name);
        EXPECT_EQ(sprite.texture, library.Atlas());
        EXPECT_EQ(sprite.pixelSize, (Vector2{64, 64}));
        cells.insert({sprite.uv.x, sprite.uv.y});
        int opaque = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                opaque += PixelAt(store, sprite, {(x + 0.5f) / 16.0f, (y + 0.5f) / 16.0f}).a > 200 ? 1 : 0;
        }
        EXPECT_GT(opaque, 256 / 8);
        EXPECT_EQ(PixelAt(store, sprite, {0.01f, 0.01f}).a, 0);
    }
    EXPECT_EQ(cells.size(), names.size()) << "no two icons share a cell";
}

}  // namespace engine::ui::testing
