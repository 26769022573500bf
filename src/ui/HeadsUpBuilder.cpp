/*
 * Builds the heads-up display in two stages. Read takes the id and the economy reference from the
 * entry and returns a step; the step creates the elements, hands them to one InterfaceManager and
 * registers the display, with no currency attached yet. The link callback receives the economy's
 * root, gives the money element its currency, adds an element for each other currency to be shown
 * and subscribes to level-ups. It refers to the display through handles and tests them before use.
 */
#include "ui/HeadsUpBuilder.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "ui/HeadsUpDialogs.h"
#include "ui/InterfaceParts.h"
#include "ui/OrientedPlacement.h"
#include "ui/VerticalBox.h"

namespace crownfield {

namespace {

using engine::ui::Alignment;
using InterfaceParts::Box;

// How one element of the currency bar is laid out: a panel with the icon at its left and the amount
// beside it.
struct CurrencyElementLayout {
    Box box;
    // Side of the square icon. Together with the box width it decides how much room is left for
    // the amount.
    float iconSize;
    float fontSize;
};

// Money, top left under the title; the other currencies in a column under it, a little smaller.
const CurrencyElementLayout kMoneyElement{{{0, 1}, {220, 56}, {16, -92}}, 44.0f, 32.0f};
// The position stays empty because the column's layout group stacks these elements.
const CurrencyElementLayout kOtherElement{{{0, 1}, {180, 48}, {}}, 36.0f, 26.0f};
constexpr float kColumnGap = 8.0f;
constexpr float kColumnSpacing = 6.0f;

// The element is named after the currency ("Currency (wood)").
IdleFramework::UICurrencyController& BuildCurrencyElement(engine::SceneObject& parent, const std::string& id,
                                                          const std::string& icon,
                                                          const CurrencyElementLayout& layout) {
    engine::ui::Image& bar =
        InterfaceParts::Panel(parent, "Currency (" + id + ")", layout.box, InterfaceParts::kPanelColor);
    auto& element = bar.GetObject().AddComponent<IdleFramework::UICurrencyController>();
    const float inset = 8.0f;
    const float height = layout.box.size.y;
    element.SetIcon(&InterfaceParts::Icon(bar.GetObject(), "Icon", icon,
                                          {{0, 0.5f}, {layout.iconSize, layout.iconSize}, {inset, 0}}));
    // The label starts after the inset, the icon, a second inset and 2 more units. For money that
    // is 8 * 2 + 44 + 2 = 62, which leaves 220 - 62 - 8 = 150 for the amount; for the other
    // currencies it is 54 and 118.
    const float labelLeft = inset * 2.0f + layout.iconSize + 2.0f;
    element.SetLabel(&InterfaceParts::Label(
        bar.GetObject(), "Amount", "0",
        {{0, 0.5f}, {layout.box.size.x - labelLeft - inset, height - 6.0f}, {labelLeft, 0}}, layout.fontSize,
        Alignment::MiddleLeft));
    return element;
}

// The column that holds the other currencies' elements under the money element. It stacks only the
// elements that are shown, so a currency hidden at 0 leaves no gap.
engine::SceneObject& BuildCurrencyColumn(engine::SceneObject& hud) {
    // The column is placed from the money box, so moving or resizing that element takes the column
    // along. Its top is at -92 - 56 - 8 = -156 from the parent's top edge.
    const Box& money = kMoneyElement.box;
    engine::SceneObject& column =
        InterfaceParts::Element(hud, "Currency Bar",
                                {{0, 1},
                                 {kOtherElement.box.size.x, 0},
                                 {money.position.x, money.position.y - money.size.y - kColumnGap}});
    auto& stack = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    stack.SetSpacing(kColumnSpacing);
    // With control and expansion off, the group only positions the elements, and they keep the 180
    // x 48 size of their own box.
    stack.SetChildControlWidth(false);
    stack.SetChildControlHeight(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetChildForceExpandHeight(false);
    column.AddComponent<VerticalBox>();
    return column;
}

// One element for each currency after money that the bar shows, in the idle manager's order. The
// interface manager hides each while its amount is 0.
void BuildOtherCurrencyElements(engine::SceneObject& column, IdleFramework::InterfaceManager& manager,
                                const IdleFramework::IdleManager& idle) {
    // The main currency is left out by comparing pointers, as the money element already shows it.
    // If there is no main currency, this comparison excludes nothing.
    const IdleFramework::CurrencyController* main = idle.MainCurrency();
    for (const auto& handle : idle.Currencies()) {
        const IdleFramework::CurrencyController* currency = handle.Get();
        // The null test has to come first, because the later operands dereference the currency.
        // One without data is skipped too, since ShownInBar is asked of the data.
        if (currency == nullptr || currency == main || !currency->GetCurrencyData() ||
            !currency->GetCurrencyData()->ShownInBar())
            continue;
        IdleFramework::UICurrencyController& element =
            BuildCurrencyElement(column, std::string(currency->Id()), currency->Icon(), kOtherElement);
        element.SetCurrency(currency->GetCurrencyData());
        manager.AddCurrency(element);
    }
}

// The level display and the level-up button that stands in its place: top centre on a landscape
// screen; on a portrait one, too narrow for the title, the level and the settings button in a row, at
// the right beside the money.
constexpr Box kLevelLandscape{{0.5f, 1}, {300, 64}, {0, -16}};
// The y of -92 equals the money element's and clears the settings button, which reaches from -16
// to -80. Money ends 236 units from the left and this box takes 316 from the right, so the two
// stay apart on a canvas at least 552 wide.
constexpr Box kLevelPortrait{{1, 1}, {300, 64}, {-16, -92}};

// Used for both the level display and the level-up button, so that they share one pair of boxes
// and occupy the same spot in either orientation.
void PlaceByOrientation(engine::SceneObject& element) {
    element.AddComponent<OrientedPlacement>().SetBoxes(kLevelLandscape, kLevelPortrait);
}

void BuildLevelDisplay(engine::SceneObject& hud, IdleFramework::InterfaceManager& manager) {
    const Box& box = kLevelLandscape;
    engine::ui::Image& level = InterfaceParts::Panel(hud, "Level", box, InterfaceParts::kPanelColor);
    engine::SceneObject& info = level.GetObject();
    PlaceByOrientation(info);
    // Across the 300 wide panel the badge spans 4 to 60, and the track and the text below it span
    // 70 to 290. Measured from the middle, the track's lower edge is at 10 - 9 = 1 and the text's
    // upper edge at -14 + 13 = -1, so they do not overlap.
    engine::ui::Image& badge =
        InterfaceParts::Panel(info, "Badge", {{0, 0.5f}, {56, 56}, {4, 0}}, InterfaceParts::kAccentColor);
    engine::ui::Text& number =
        InterfaceParts::Label(badge.GetObject(), "Number", "1", {{0.5f, 0.5f}, {56, 56}, {}}, 32.0f);
    number.SetColor({0.10f, 0.09f, 0.06f, 1.0f});
    engine::ui::Image& track = InterfaceParts::Panel(info, "Progress", {{0, 0.5f}, {220, 18}, {70, 10}},
                                                     {0.02f, 0.03f, 0.05f, 0.9f});
    engine::ui::Image& fill = InterfaceParts::Panel(track.GetObject(), "Fill", {{0, 0.5f}, {220, 18}, {}},
                                                    InterfaceParts::kAccentColor);
    // The fill is as large as its track and is revealed from the left by the fill amount, so
    // showing progress needs no resizing. At 0 the bar starts empty.
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::ui::FillOrigin::Left);
    fill.SetFillAmount(0.0f);
    engine::ui::Text& xp = InterfaceParts::Label(info, "Xp", "0/0", {{0, 0.5f}, {220, 26}, {70, -14}}, 20.0f,
                                                 Alignment::MiddleLeft);
    manager.SetLevelInfo(&info);
    manager.SetLevelText(&number);
    manager.SetLevelProgress(&fill);
    manager.SetLevelProgressText(&xp);
    // The button is a sibling of the level display, not its child, so it can be shown while the
    // display is hidden.
    engine::ui::Button& levelUp =
        InterfaceParts::CaptionButton(hud, "Level Up Button", "Level up!", box, InterfaceParts::kAccentColor);
    PlaceByOrientation(levelUp.GetObject());
    manager.SetLevelUpButton(&levelUp);
}

void BuildSettingsButton(engine::SceneObject& hud, IdleFramework::InterfaceManager& manager) {
    engine::ui::Image& face = InterfaceParts::Panel(hud, "Settings Button", {{1, 1}, {64, 64}, {-16, -16}},
                                                    InterfaceParts::kPanelColor);
    // The icon takes no raycasts, so a press on it reaches the face, which carries the button.
    InterfaceParts::Icon(face.GetObject(), "Icon", "settings", {{0.5f, 0.5f}, {44, 44}, {}});
    manager.SetSettingsButton(&face.GetObject().AddComponent<engine::ui::Button>());
}

}  // namespace

BuildStep HeadsUpBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    const LevelReference economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    return [id, economy](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        // Under a parent the display covers that parent; without one it becomes an object created
        // by the context.
        engine::SceneObject& hud = parent != nullptr ? InterfaceParts::Stretched(*parent, "Heads-up")
                                                     : context.CreateObject("Heads-up");
        auto& manager = hud.AddComponent<IdleFramework::InterfaceManager>();
        manager.SetMainCanvas(hud.GetComponentInParent<engine::ui::Canvas>());
        manager.SetDialogOpener(std::make_shared<HeadsUpDialogs>());
        // The id serves only to name the object here. The currency it shows is set in the link
        // callback.
        IdleFramework::UICurrencyController& money = BuildCurrencyElement(
            hud, IdleFramework::InterfaceManager::MAIN_CURRENCY_ID, "money", kMoneyElement);
        manager.SetMoney(&money);
        engine::SceneObject& column = BuildCurrencyColumn(hud);
        BuildLevelDisplay(hud, manager);
        BuildSettingsButton(hud, manager);
        engine::SceneObject& particle =
            InterfaceParts::Icon(hud, "Currency Icon", "money", {{0.5f, 0.5f}, {48, 48}, {}}).GetObject();
        // It is only a template, so it stays inactive and does not show up in the middle of the
        // screen.
        particle.SetActive(false);
        manager.SetCurrencyParticleTemplate(&particle);
        context.Register(id, hud);

        const engine::Handle<IdleFramework::InterfaceManager> handle(&manager);
        const engine::Handle<IdleFramework::UICurrencyController> moneyHandle(&money);
        const engine::Handle<engine::SceneObject> columnHandle(&column);
        context.Link(economy, [handle, moneyHandle, columnHandle](engine::SceneObject& root) {
            auto* idle = IdleFramework::EconomyBuilder::ManagerOf(root);
            // If the economy's root has no manager, or the display is already gone, nothing is
            // linked and the column stays empty.
            if (idle == nullptr || !handle)
                return;
            // The money element and the column are tested separately, so the loss of one does not
            // keep the other from being filled.
            if (IdleFramework::CurrencyController* currency = idle->MainCurrency(); currency && moneyHandle)
                moneyHandle->SetCurrency(currency->GetCurrencyData());
            if (engine::SceneObject* column = columnHandle.Get())
                BuildOtherCurrencyElements(*column, *handle, *idle);
            // The listener is tied to the interface manager's lifetime, not the economy's, because
            // the event belongs to the idle manager and may outlast the display.
            idle->onLevelUp.AddListener(handle->GetLifetime(), [handle] {
                if (handle)
                    handle->ToggleLevelUpButton(true);
            });
        });
        return &hud;
    };
}

}  // namespace crownfield
