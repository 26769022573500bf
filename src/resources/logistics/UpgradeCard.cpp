/*
 * Lays out one upgrade card from panels and labels and hands back pointers to the parts that
 * change. The texts set here are placeholders until the owner writes the real numbers, and the buy
 * button has no action yet. The scene objects own the parts, so the pointers hold only as long as
 * the card exists.
 */
#include "resources/logistics/UpgradeCard.h"

#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kCardColor{0.18f, 0.22f, 0.30f, 0.95f};
constexpr engine::Color kStepColor{0.55f, 0.90f, 0.45f, 1.0f};
constexpr engine::Color kDark{0.10f, 0.09f, 0.06f, 1.0f};

}  // namespace

UpgradeCard UpgradeCard::Build(engine::SceneObject& parent, const std::string& name,
                               const std::string& caption, engine::Vector2 anchor, engine::Vector2 position) {
    using namespace InterfaceParts;
    UpgradeCard card;
    engine::ui::Image& face = Panel(parent, name, {anchor, SIZE, position}, kCardColor);
    // Touches on the card beside its button pass through to what lies behind.
    face.SetRaycastTarget(false);
    card.root = &face.GetObject();
    // The caption is 70 narrower than the card and shifted left to leave the corner to the level.
    // It is fixed after this, so no pointer to it is kept.
    Label(*card.root, "Caption", caption, {{0.5f, 1.0f}, {SIZE.x - 70.0f, 34}, {-20.0f, -8.0f}}, 24.0f,
          engine::ui::Alignment::MiddleLeft);
    card.level = &Label(*card.root, "Level", "Lv.0", {{1.0f, 1.0f}, {70, 34}, {-8.0f, -8.0f}}, 22.0f,
                        engine::ui::Alignment::MiddleRight);
    card.level->SetColor(kAccentColor);
    card.value =
        &Label(*card.root, "Value", "0", {{0.5f, 0.5f}, {SIZE.x - 20.0f, 44}, {-28.0f, 18.0f}}, 38.0f);
    card.increase = &Label(*card.root, "Increase", "(+0)", {{0.5f, 0.5f}, {90, 34}, {58.0f, 18.0f}}, 24.0f);
    card.increase->SetColor(kStepColor);
    engine::ui::Image& button =
        Panel(*card.root, "Buy Button", {{0.5f, 0.0f}, {SIZE.x - 30.0f, 50}, {0, 12}}, kAccentColor);
    Icon(button.GetObject(), "Money", "money", {{0.5f, 0.5f}, {32, 32}, {-40.0f, 0.0f}});
    card.price = &Label(button.GetObject(), "Price", "0", {{0.5f, 0.5f}, {100, 40}, {16.0f, 0.0f}}, 28.0f);
    card.price->SetColor(kDark);
    // The Button sits on the panel's own object, which makes the whole 180 by 50 area the button,
    // with icon and price as its children.
    card.buy = &button.GetObject().AddComponent<engine::ui::Button>();
    return card;
}

}  // namespace crownfield
