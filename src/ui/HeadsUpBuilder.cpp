#include "ui/HeadsUpBuilder.h"

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "idle/InterfaceManager.h"
#include "idle/UICurrencyController.h"
#include "ui/HeadsUpDialogs.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

using engine::ui::Alignment;
using InterfaceParts::Box;

IdleFramework::UICurrencyController& BuildMoneyBar(engine::SceneObject& hud) {
    engine::ui::Image& bar = InterfaceParts::Panel(hud, "Currency (money)", {{0, 1}, {220, 56}, {16, -92}},
                                                   InterfaceParts::kPanelColor);
    auto& element = bar.GetObject().AddComponent<IdleFramework::UICurrencyController>();
    element.SetIcon(&InterfaceParts::Icon(bar.GetObject(), "Icon", "money", {{0, 0.5f}, {44, 44}, {8, 0}}));
    element.SetLabel(&InterfaceParts::Label(bar.GetObject(), "Amount", "0", {{0, 0.5f}, {150, 50}, {62, 0}},
                                            32.0f, Alignment::MiddleLeft));
    return element;
}

void BuildLevelDisplay(engine::SceneObject& hud, IdleFramework::InterfaceManager& manager) {
    const Box box{{0.5f, 1}, {300, 64}, {0, -16}};
    engine::ui::Image& level = InterfaceParts::Panel(hud, "Level", box, InterfaceParts::kPanelColor);
    engine::SceneObject& info = level.GetObject();
    engine::ui::Image& badge =
        InterfaceParts::Panel(info, "Badge", {{0, 0.5f}, {56, 56}, {4, 0}}, InterfaceParts::kAccentColor);
    engine::ui::Text& number =
        InterfaceParts::Label(badge.GetObject(), "Number", "1", {{0.5f, 0.5f}, {56, 56}, {}}, 32.0f);
    number.SetColor({0.10f, 0.09f, 0.06f, 1.0f});
    engine::ui::Image& track = InterfaceParts::Panel(info, "Progress", {{0, 0.5f}, {220, 18}, {70, 10}},
                                                     {0.02f, 0.03f, 0.05f, 0.9f});
    engine::ui::Image& fill = InterfaceParts::Panel(track.GetObject(), "Fill", {{0, 0.5f}, {220, 18}, {}},
                                                    InterfaceParts::kAccentColor);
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
    manager.SetLevelUpButton(&InterfaceParts::CaptionButton(hud, "Level Up Button", "Level up!", box,
                                                            InterfaceParts::kAccentColor));
}

void BuildSettingsButton(engine::SceneObject& hud, IdleFramework::InterfaceManager& manager) {
    engine::ui::Image& face = InterfaceParts::Panel(hud, "Settings Button", {{1, 1}, {64, 64}, {-16, -16}},
                                                    InterfaceParts::kPanelColor);
    InterfaceParts::Icon(face.GetObject(), "Icon", "settings", {{0.5f, 0.5f}, {44, 44}, {}});
    manager.SetSettingsButton(&face.GetObject().AddComponent<engine::ui::Button>());
}

}  // namespace

BuildStep HeadsUpBuilder::Read(LevelNode& entry) const {
    const LevelId id = entry.RequireId(kIdSpace);
    const LevelReference economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    return [id, economy](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        engine::SceneObject& hud = parent != nullptr ? InterfaceParts::Stretched(*parent, "Heads-up")
                                                     : context.CreateObject("Heads-up");
        auto& manager = hud.AddComponent<IdleFramework::InterfaceManager>();
        manager.SetMainCanvas(hud.GetComponentInParent<engine::ui::Canvas>());
        manager.SetDialogOpener(std::make_shared<HeadsUpDialogs>());
        IdleFramework::UICurrencyController& money = BuildMoneyBar(hud);
        manager.SetMoney(&money);
        BuildLevelDisplay(hud, manager);
        BuildSettingsButton(hud, manager);
        engine::SceneObject& particle =
            InterfaceParts::Icon(hud, "Currency Icon", "money", {{0.5f, 0.5f}, {48, 48}, {}}).GetObject();
        particle.SetActive(false);
        manager.SetCurrencyParticleTemplate(&particle);
        context.Register(id, hud);

        const engine::Handle<IdleFramework::InterfaceManager> handle(&manager);
        const engine::Handle<IdleFramework::UICurrencyController> moneyHandle(&money);
        context.Link(economy, [handle, moneyHandle](engine::SceneObject& root) {
            auto* idle = root.GetComponentInChildren<IdleFramework::IdleManager>(true);
            if (idle == nullptr || !handle)
                return;
            if (IdleFramework::CurrencyController* currency = idle->MainCurrency(); currency && moneyHandle)
                moneyHandle->SetCurrency(currency->GetCurrencyData());
            idle->onLevelUp.AddListener(handle->GetLifetime(), [handle] {
                if (handle)
                    handle->ToggleLevelUpButton(true);
            });
        });
        return &hud;
    };
}

}  // namespace crownfield
