/*
 * Turns a level entry into the hero's purchasable upgrades and their rows in the dialog, in two
 * stages. Read checks the entry and returns a step holding its own copy of the settings; that
 * step, run with a build context, grows the panel, then makes each upgrade with its modifier and
 * row. A link callback then hands the finished upgrades to the hero. Without a panel the upgrades
 * are still built and linked, and only the buttons are left out.
 */
#include "player/PlayerUpgradesBuilder.h"

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "idle/EconomyBuilder.h"
#include "player/HeroBuilder.h"
#include "player/PlayerController.h"
#include "player/PlayerUpgradeButton.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/UnlockableButtonBehaviour.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

// The dialog's panel grows by a row for each upgrade; the rows stand above its close button, which keeps
// to the bottom, and what the panel showed before moves up with its top.
constexpr float kRowHeight = 72.0f;
constexpr float kRowsBottom = 104.0f;  // over the close button: its margin, its height and a gap
// Added once to the panel's growth, however many rows there are.
constexpr float kRowsGap = 16.0f;

enum class Applies { Walking, Capture };

// The title falls back to the id. The initial numbers serve as ReadUpgrade's fallbacks, so
// changing one changes every level that leaves the field out. The fallbacks of the two "percent"
// choices are named in ReadUpgrade itself.
struct UpgradeSettings {
    std::string id;
    std::string title;
    Applies applies = Applies::Walking;
    float price = 50.0f;
    float priceIncrease = 0.5f;
    int maxLevel = 10;
    float increase = 1.1f;
    IdleFramework::IncreaseMethod method = IdleFramework::IncreaseMethod::Percent;
    IdleFramework::ValueType valueType = IdleFramework::ValueType::Percent;
};

UpgradeSettings ReadUpgrade(LevelNode& node) {
    UpgradeSettings upgrade;
    upgrade.id = node.RequireString("id");
    upgrade.title = node.OptionalString("title", upgrade.id);
    upgrade.applies = node.RequireChoice("applies", {"walkingSpeed", "captureSpeed"}) == "captureSpeed"
                          ? Applies::Capture
                          : Applies::Walking;
    upgrade.price = node.OptionalFloat("price", upgrade.price);
    if (upgrade.price < 0.0f)
        node.Error("price", "must not be negative");
    upgrade.priceIncrease = node.OptionalFloat("priceIncrease", upgrade.priceIncrease);
    upgrade.maxLevel = node.OptionalInt("maxLevel", upgrade.maxLevel);
    // Read before `increase`, whose fallback depends on it: 1 for a step that adds, 1.1 for one
    // that multiplies.
    upgrade.method = node.OptionalChoice("increaseMethod", {"value", "percent"}, "percent") == "value"
                         ? IdleFramework::IncreaseMethod::Value
                         : IdleFramework::IncreaseMethod::Percent;
    upgrade.increase = node.OptionalFloat(
        "increase", upgrade.method == IdleFramework::IncreaseMethod::Value ? 1.0f : upgrade.increase);
    upgrade.valueType = node.OptionalChoice("valueType", {"value", "percent"}, "percent") == "value"
                            ? IdleFramework::ValueType::Value
                            : IdleFramework::ValueType::Percent;
    return upgrade;
}

IdleFramework::UpgradeController& BuildUpgrade(engine::SceneObject& holder, const UpgradeSettings& settings,
                                               LevelBuildContext& context) {
    engine::SceneObject& object = context.CreateChild("Upgrade " + settings.id, holder);
    // The save id is made from the upgrade's id, so two upgrades with the same id would share one
    // save id.
    object.AddComponent<SavedEntityImplementation>().SetId(std::string(PlayerUpgradesBuilder::kSavePrefix) +
                                                           ":" + settings.id);
    auto& upgrade = object.AddComponent<IdleFramework::UpgradeController>();
    upgrade.SetId(settings.id);
    upgrade.SetPrefix(settings.id);
    upgrade.SetTitle(settings.title);
    upgrade.SetBasePrice(settings.price);
    // The price grows by percent whatever the entry's "increaseMethod" says; that choice applies
    // to the modifier below.
    upgrade.SetIncreaseMethod(IdleFramework::IncreaseMethod::Percent);
    upgrade.SetPriceIncrease(settings.priceIncrease);
    upgrade.SetMaxLevel(settings.maxLevel);
    auto& modifier = object.AddComponent<IdleFramework::UpgradeModifierController>();
    modifier.SetId(settings.id + "_modifier");
    modifier.SetUpgrade(&upgrade);
    modifier.SetType(IdleFramework::ModifierType::Multiply);
    modifier.SetIncreaseMethod(settings.method);
    // Multiplying by 1 leaves the hero's value unchanged until a level is bought. With a percent
    // step of 1.1 the factor is then 1.1 after one level and 1.21 after two.
    modifier.SetBaseModifier(1.0f);
    modifier.SetModifierIncrease(settings.increase);
    upgrade.AddModifier(modifier);
    return upgrade;
}

// Title, level, value and step at the left; the button with the price at the right.
void BuildRow(engine::SceneObject& panel, int index, int rows, const UpgradeSettings& settings,
              IdleFramework::UpgradeController& upgrade) {
    using namespace InterfaceParts;
    // Counts up from the bottom so that the first entry ends on top: with two rows, index 0 lies
    // at 104 + 72 = 176 and index 1 at 104. A row is 60 high, which leaves 12 between neighbours.
    const float y = kRowsBottom + kRowHeight * static_cast<float>(rows - 1 - index);
    engine::ui::Image& row =
        Panel(panel, "Upgrade " + settings.id, {{0.5f, 0}, {500, 60}, {0, y}}, kPanelColor);
    Label(row.GetObject(), "Title", settings.title, {{0, 0.5f}, {180, 40}, {16, 0}}, 24.0f,
          engine::ui::Alignment::MiddleLeft);
    engine::ui::Text& level = Label(row.GetObject(), "Level", "Lv.1", {{0, 0.5f}, {70, 40}, {196, 0}}, 24.0f);
    engine::ui::Text& value = Label(row.GetObject(), "Value", "", {{0, 0.5f}, {80, 40}, {266, 0}}, 24.0f);
    engine::ui::Text& increase =
        Label(row.GetObject(), "Increase", "", {{0, 0.5f}, {80, 40}, {336, 0}}, 20.0f);
    engine::ui::Button& buy =
        CaptionButton(row.GetObject(), "Buy", "", {{1, 0.5f}, {84, 48}, {-8, 0}}, kAccentColor);
    // The button's own caption serves as the price label; it is created empty because
    // PlayerUpgradeButton fills it in.
    engine::ui::Text* price = buy.GetObject().GetComponentInChildren<engine::ui::Text>(true);
    auto& action = buy.GetObject().AddComponent<PlayerUpgradeButton>();
    buy.GetObject().AddComponent<UnlockableButtonBehaviour>();
    action.SetButton(&buy);
    action.SetUpgrade(&upgrade);
    // BuildUpgrade must have added the modifier by now, since the button shows nothing without
    // one.
    action.SetModifier(upgrade.MainModifier());
    action.valueType = settings.valueType;
    action.SetLevelLabel(&level);
    action.SetValueLabel(&value);
    action.SetIncreaseLabel(&increase);
    action.SetPriceLabel(price);
}

// Called before the rows are added: every element placed about the panel's middle moves up by half the
// growth, so it keeps its distance from the top.
void GrowPanel(engine::SceneObject& panel, size_t rows) {
    auto* rect = panel.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || rows == 0)
        return;
    // Two rows give 72 * 2 + 16 = 160, so the elements about the middle move up by 80.
    const float growth = kRowHeight * static_cast<float>(rows) + kRowsGap;
    rect->SetSizeDelta(rect->GetSizeDelta() + engine::Vector2{0.0f, growth});
    for (engine::SceneObject* element : panel.GetChildren()) {
        auto* placed = element->GetComponent<engine::ui::RectTransform>();
        // Both anchors must sit at the middle. Elements tied to the bottom, such as the close
        // button, keep their place.
        if (placed != nullptr && placed->GetAnchorMin().y == 0.5f && placed->GetAnchorMax().y == 0.5f)
            placed->SetAnchoredPosition(placed->GetAnchoredPosition() + engine::Vector2{0.0f, growth / 2.0f});
    }
}

}  // namespace

BuildStep PlayerUpgradesBuilder::Read(LevelNode& entry) const {
    const LevelReference hero = entry.RequireReference("hero", HeroBuilder::kIdSpace);
    std::vector<UpgradeSettings> upgrades;
    for (LevelNode& node : entry.RequireObjectArray("upgrades"))
        upgrades.push_back(ReadUpgrade(node));
    // Captures by value, so the step needs neither the level entry nor this builder when it runs.
    return [hero, upgrades](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* dialog = context.GetParent();
        engine::SceneObject* panel = dialog != nullptr ? dialog->FindChild("Panel") : nullptr;
        engine::SceneObject& holder = context.CreateObject("Player Upgrades");
        if (panel == nullptr)
            engine::Log::Warning(
                "[PlayerUpgradesBuilder] not inside a level-up dialog: the upgrades have no buttons");
        if (panel != nullptr)
            GrowPanel(*panel, upgrades.size());
        // Handles rather than pointers, because the link callback keeps them beyond this step.
        std::vector<engine::Handle<IdleFramework::UpgradeController>> built;
        for (size_t i = 0; i < upgrades.size(); ++i) {
            IdleFramework::UpgradeController& upgrade = BuildUpgrade(holder, upgrades[i], context);
            built.emplace_back(&upgrade);
            if (panel != nullptr)
                BuildRow(*panel, static_cast<int>(i), static_cast<int>(upgrades.size()), upgrades[i],
                         upgrade);
        }
        context.Link(hero, [built, upgrades](engine::SceneObject& heroObject) {
            PlayerController* player = heroObject.GetComponent<PlayerController>();
            for (size_t i = 0; player != nullptr && i < built.size(); ++i) {
                // Each kind has a single slot on the hero, so if two entries apply to the same
                // one, the later replaces the earlier, though both have a row.
                if (upgrades[i].applies == Applies::Walking)
                    player->SetWalkingSpeedUpgrade(built[i].Get());
                else
                    player->SetCaptureSpeedUpgrade(built[i].Get());
            }
        });
        return &holder;
    };
}

}  // namespace crownfield
