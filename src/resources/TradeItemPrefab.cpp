/*
 * Lays out a trade row from plain interface parts and hands its pieces to a TradeItemController.
 * Build makes the row with an empty box for the paid entries, the equals sign and the received
 * entry, then a hidden template entry beside the row. Width repeats the same sums without building
 * anything, so a size changed in one must change in the other.
 */
#include "resources/TradeItemPrefab.h"

#include <algorithm>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/HorizontalBox.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr float kRowSpacing = 6.0f;
constexpr float kEntrySpacing = 2.0f;
constexpr float kPlusWidth = 0.8f;   // font sizes
constexpr float kArrowWidth = 1.2f;  // font sizes

// An icon, the quantity and a "+" after it, as one entry.
TradeItemCurrencyController& BuildEntry(engine::SceneObject& parent, const std::string& name, float height,
                                        float fontSize, float quantityWidth) {
    using namespace InterfaceParts;
    // At the defaults the label is 30 × 2.4 = 72 wide and the plus 30 × 0.8 = 24, which with the
    // 48 square icon makes an entry of 144.
    const float labelWidth = fontSize * quantityWidth;
    const float plusWidth = fontSize * kPlusWidth;
    engine::SceneObject& object =
        Element(parent, name, {{0.0f, 0.5f}, {height + labelWidth + plusWidth, height}, {}});
    auto& entry = object.AddComponent<TradeItemCurrencyController>();
    entry.SetIcon(&Icon(object, "Icon", "money", {{0.0f, 0.5f}, {height, height}, {}}));
    entry.SetLabel(&Label(object, "Amount", "0", {{0.0f, 0.5f}, {labelWidth, height}, {height + 4.0f, 0.0f}},
                          fontSize, engine::ui::Alignment::MiddleLeft));
    entry.SetPlus(&Label(object, "Plus", "+", {{1.0f, 0.5f}, {plusWidth, height}, {}}, fontSize).GetObject());
    return entry;
}

}  // namespace

float TradeItemPrefab::Width(int entries) const {
    const float entry = height + fontSize * (quantityWidth + kPlusWidth);
    // The clamp keeps zero entries from giving a negative gap.
    const float between = kEntrySpacing * static_cast<float>(std::max(entries - 1, 0));
    // The extra entry is the received currency, and the two row gaps lie either side of the arrow.
    // At the defaults, two paid entries give 144 × 3 + 2 + 36 + 12 = 482.
    return entry * static_cast<float>(entries + 1) + between + fontSize * kArrowWidth + kRowSpacing * 2.0f;
}

TradeItemController& TradeItemPrefab::Build(engine::SceneObject& parent, const std::string& name,
                                            engine::Vector2 position) const {
    using namespace InterfaceParts;
    engine::SceneObject& row = Element(parent, name, {{0.5f, 0.5f}, {0.0f, height}, position});
    auto& layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.SetSpacing(kRowSpacing);
    // With control and expansion off, the layout places the children but leaves them the sizes
    // given here.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    row.AddComponent<HorizontalBox>();

    engine::SceneObject& from = Element(row, "From", {{0.0f, 0.5f}, {0.0f, height}, {}});
    auto& fromLayout = from.AddComponent<engine::ui::HorizontalLayoutGroup>();
    fromLayout.SetSpacing(kEntrySpacing);
    fromLayout.SetChildControlWidth(false);
    fromLayout.SetChildControlHeight(false);
    fromLayout.SetChildForceExpandWidth(false);
    fromLayout.SetChildForceExpandHeight(false);
    from.AddComponent<HorizontalBox>();
    Label(row, "Arrow", "=", {{0.0f, 0.5f}, {fontSize * kArrowWidth, height}, {}}, fontSize);
    TradeItemCurrencyController& to = BuildEntry(row, "To", height, fontSize, quantityWidth);
    // Nothing follows the received entry, so its plus is hidden; the entry keeps the room for it,
    // which Width counts.
    to.SetShowPlusIcon(false);

    // The template hangs under `parent`, outside the row, so the row's layout gives it no place.
    TradeItemCurrencyController& entryTemplate =
        BuildEntry(parent, "Trade Entry", height, fontSize, quantityWidth);
    entryTemplate.GetObject().SetActive(false);

    auto& item = row.AddComponent<TradeItemController>();
    item.SetFromContainer(&from);
    item.SetCurrencyTemplate(&entryTemplate);
    item.SetToCurrency(&to);
    return item;
}

}  // namespace crownfield
