/*
 * Builds the barrack's dialog and the button that opens it. Read takes the two references from the
 * level entry and returns a build step; that step makes the dialog at once, then registers two
 * links, one giving the popup its barrack and one placing the open button on the interface. Both
 * links and the button reach the popup through handles, since they run later than the code that
 * made it.
 */
#include "military/army/BarrackDialogBuilder.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "military/army/BarrackBuilder.h"
#include "military/army/BarrackPopup.h"
#include "military/army/BarrackRecruitSoldierButton.h"
#include "resources/TradeItemPrefab.h"
#include "ui/DialogFrame.h"
#include "ui/HeadsUpBuilder.h"
#include "ui/InterfaceParts.h"
#include "ui/OrientedPlacement.h"

namespace crownfield {

namespace {

// At the right edge under the settings button; on a portrait screen the level display sits there, so
// under the level display.
const InterfaceParts::Box kOpenButtonLandscape{{1, 1}, {64, 64}, {-16, -96}};
// Same corner and size as in landscape, but 76 units lower.
const InterfaceParts::Box kOpenButtonPortrait{{1, 1}, {64, 64}, {-16, -172}};

BarrackPopup& BuildDialog(engine::SceneObject& holder) {
    using namespace InterfaceParts;
    DialogFrame frame = DialogFrame::Build(holder, "Barrack Dialog", "Barrack", "Done", {560, 400});
    // The popup sits on the frame's root, while the parts it drives are children of the panel and
    // are handed to it by pointer.
    auto& popup = frame.root->AddComponent<BarrackPopup>();
    popup.SetOverlay(frame.overlay);
    popup.SetCloseButton(frame.closeButton);
    popup.SetTradeItem(&TradeItemPrefab{52.0f, 34.0f}.Build(*frame.panel, "Price", {0.0f, 60.0f}));
    Icon(*frame.panel, "Soldier Icon", "soldiers", {{0.5f, 0.5f}, {44, 44}, {-50.0f, -4.0f}});
    popup.SetCountLabel(
        &Label(*frame.panel, "Count", "0/0", {{0.5f, 0.5f}, {120, 48}, {30.0f, -4.0f}}, 34.0f));
    engine::ui::Button& recruit = CaptionButton(*frame.panel, "Recruit Button", "Recruit",
                                                {{0.5f, 0.5f}, {240, 64}, {0.0f, -76.0f}}, kAccentColor);
    // The action sits on the button's own object and needs both the button and the popup.
    auto& action = recruit.GetObject().AddComponent<BarrackRecruitSoldierButton>();
    action.SetButton(&recruit);
    action.SetController(&popup);
    return popup;
}

void BuildOpenButton(engine::SceneObject& hud, BarrackPopup& popup) {
    using namespace InterfaceParts;
    engine::ui::Image& face = Panel(hud, "Barrack Button", kOpenButtonLandscape, kPanelColor);
    // The panel starts in the landscape box; this component holds both boxes for the two
    // orientations.
    face.GetObject().AddComponent<OrientedPlacement>().SetBoxes(kOpenButtonLandscape, kOpenButtonPortrait);
    Icon(face.GetObject(), "Icon", "soldiers", {{0.5f, 0.5f}, {44, 44}, {}});
    auto& button = face.GetObject().AddComponent<engine::ui::Button>();
    // The button belongs to the interface and the popup to the dialog holder, so a click has to
    // check that the popup still exists.
    const engine::Handle<BarrackPopup> handle(popup);
    button.OnClick().AddListener(popup.GetLifetime(), [handle] {
        if (BarrackPopup* shown = handle.Get())
            shown->Show();
    });
}

}  // namespace

// The references are captured by value because the returned step runs after Read has ended.
BuildStep BarrackDialogBuilder::Read(LevelNode& entry) const {
    const LevelReference barrack = entry.RequireReference("barrack", BarrackBuilder::kIdSpace);
    const LevelReference interface = entry.RequireReference("interface", HeadsUpBuilder::kIdSpace);
    return [barrack, interface](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        // Without a parent in the context, the dialog gets a holder object of its own.
        engine::SceneObject& holder = parent != nullptr ? *parent : context.CreateObject("Dialogs");
        BarrackPopup& popup = BuildDialog(holder);
        const engine::Handle<BarrackPopup> handle(popup);
        context.Link(barrack, [handle](engine::SceneObject& zone) {
            // An object without a BarrackController passes null to SetBarrack.
            if (BarrackPopup* linked = handle.Get())
                linked->SetBarrack(zone.GetComponent<BarrackController>());
        });
        // The open button is made only when this link runs, as it needs the interface object for
        // its parent.
        context.Link(interface, [handle](engine::SceneObject& hud) {
            if (BarrackPopup* linked = handle.Get())
                BuildOpenButton(hud, *linked);
        });
        return &popup.GetObject();
    };
}

}  // namespace crownfield
