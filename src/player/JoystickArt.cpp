/*
 * Paints two joystick pictures in code and hands out copies of their sprites. Both public
 * functions go through PicturesFor, so whichever is called first paints both, and later calls with
 * the same world read the stored pair.
 */
#include "player/JoystickArt.h"

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/IconPainter.h"

namespace crownfield::JoystickArt {

namespace {

constexpr int kPictureSize = 128;
constexpr engine::Vector2 kCentre{0.5f, 0.5f};

engine::ui::Sprite Paint(engine::render::TextureStore& store, const engine::ui::IconShape& shape) {
    engine::ui::IconPainter painter(kPictureSize);
    painter.Fill(shape, engine::Color::White());
    const engine::render::TextureId texture = store.Create(painter.ToImage());
    const float size = static_cast<float>(kPictureSize);
    // The sprite spans the whole texture, 0 to 1 both ways, at a size of 128 by 128.
    return {texture, {0.0f, 0.0f, 1.0f, 1.0f}, {size, size}};
}

// Painted once per world into its texture store; kept in the world's services.
struct Pictures {
    engine::ui::Sprite ring;
    engine::ui::Sprite disc;
};

const Pictures* PicturesFor(engine::World& world) {
    if (const Pictures* painted = world.GetServices().Find<Pictures>())
        return painted;
    // A missing store is not remembered, so a later call tries again once the world has one.
    engine::render::TextureStore* store = world.GetServices().Find<engine::render::TextureStore>();
    if (store == nullptr)
        return nullptr;
    // The ring's band is 0.49 - 0.43 = 0.06 of the picture, about 7.7 of its 128 pixels.
    return &world.GetServices().Emplace<Pictures>(
        Pictures{Paint(*store, engine::ui::IconShape::Ring(kCentre, 0.49f, 0.43f)),
                 Paint(*store, engine::ui::IconShape::Circle(kCentre, 0.49f))});
}

}  // namespace

engine::ui::Sprite Ring(engine::World& world) {
    const Pictures* pictures = PicturesFor(world);
    return pictures != nullptr ? pictures->ring : engine::ui::Sprite{};
}

engine::ui::Sprite Disc(engine::World& world) {
    const Pictures* pictures = PicturesFor(world);
    return pictures != nullptr ? pictures->disc : engine::ui::Sprite{};
}

}  // namespace crownfield::JoystickArt
