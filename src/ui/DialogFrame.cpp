/*
 * Assembles the common skeleton of a dialog under a given parent and hands back pointers to the
 * parts a caller fills or wires: the root for its popup component, the overlay group, the panel
 * for its content and the close button. Nothing listens to the button yet; that is left to the
 * caller.
 */
#include "ui/DialogFrame.h"

#include "ui/FitInParent.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

DialogFrame DialogFrame::Build(engine::SceneObject& parent, std::string name, std::string title,
                               std::string closeCaption, engine::Vector2 panelSize) {
    DialogFrame frame;
    frame.root = &InterfaceParts::Stretched(parent, std::move(name));
    frame.root->AddComponent<engine::ui::Image>().SetColor(InterfaceParts::kDimColor);
    frame.overlay = &frame.root->AddComponent<engine::ui::CanvasGroup>();
    frame.panel = &InterfaceParts::Panel(*frame.root, "Panel", {{0.5f, 0.5f}, panelSize, {}},
                                         InterfaceParts::kDialogColor)
                       .GetObject();
    frame.panel->AddComponent<FitInParent>();
    // Taking 40 off the width leaves 20 units on each side, so a panel 560 wide gets a title 520
    // wide.
    engine::ui::Text& heading = InterfaceParts::Label(*frame.panel, "Title", std::move(title),
                                                      {{0.5f, 1}, {panelSize.x - 40, 64}, {0, -20}}, 46.0f);
    heading.SetColor(InterfaceParts::kAccentColor);
    frame.closeButton =
        &InterfaceParts::CaptionButton(*frame.panel, "Close Button", std::move(closeCaption),
                                       {{0.5f, 0}, {200, 64}, {0, 24}}, InterfaceParts::kAccentColor);
    return frame;
}

}  // namespace crownfield
