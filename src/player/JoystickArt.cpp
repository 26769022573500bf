#include "player/JoystickArt.h"

#include <cstdint>
#include <map>
#include <utility>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/IconPainter.h"

namespace crownfield::JoystickArt {

namespace {

constexpr int kPictureSize = 128;
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

struct Pictures {
    engine::ui::Sprite ring;
    engine::ui::Sprite disc;
};

engine::ui::Sprite Paint(engine::render::TextureStore& store, const engine::ui::IconShape& shape) {
    engine::ui::IconPainter painter(kPictureSize);
    painter.Fill(shape, engine::Color::White());
    const engine::render::TextureId texture = store.Create(painter.ToImage());
    const float size = static_cast<float>(kPictureSize);
    return {texture, {0.0f, 0.0f, 1.0f, 1.0f}, {size, size}};
}

// Painted once per texture store (a new store, e.g. the next test's, gets its own).
const Pictures& PicturesFor(engine::render::TextureStore& store) {
    static std::map<uint64_t, Pictures> painted;
    auto found = painted.find(store.Serial());
    if (found == painted.end()) {
        Pictures pictures{Paint(store, engine::ui::IconShape::Ring(kCentre, 0.49f, 0.43f)),
                          Paint(store, engine::ui::IconShape::Circle(kCentre, 0.49f))};
        found = painted.emplace(store.Serial(), pictures).first;
    }
    return found->second;
}

}  // namespace

engine::ui::Sprite Ring() {
    engine::render::TextureStore* store = engine::render::TextureStore::Current();
    return store != nullptr ? PicturesFor(*store).ring : engine::ui::Sprite{};
}

engine::ui::Sprite Disc() {
    engine::render::TextureStore* store = engine::render::TextureStore::Current();
    return store != nullptr ? PicturesFor(*store).disc : engine::ui::Sprite{};
}

}  // namespace crownfield::JoystickArt
