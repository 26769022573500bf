/*
 * Reading the level entry only yields a build step; the dialog comes into being when that step
 * runs. The step builds the frame, puts a form with a label and a switch into its panel, and hands
 * the frame's overlay and close button to the popup. Nothing is read from the entry, so its fields
 * cannot change the dialog.
 */
#include "game/SettingsDialogBuilder.h"

#include "game/HapticsToggleButton.h"
#include "ui/DialogFrame.h"
#include "ui/FormLayoutGroup.h"
#include "ui/InterfaceParts.h"
#include "ui/SettingsPopup.h"

namespace crownfield {

namespace {

constexpr engine::Color kSwitchOff{0.35f, 0.38f, 0.44f, 1.0f};

// The switch: a track coloured by the state with the haptics icon on the side of the state.
void BuildHapticsSwitch(engine::SceneObject& field) {
    // Zero alpha keeps the field itself invisible, so only the two tracks and the icons added
    // below are seen.
    field.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
    auto& button = field.AddComponent<engine::ui::Button>();
    auto& toggle = field.AddComponent<HapticsToggleButton>();
    toggle.SetButton(&button);
    toggle.SetToggleOn(
        &InterfaceParts::Panel(field, "On", {{0, 0.5f}, {110, 48}, {}}, InterfaceParts::kAccentColor));
    toggle.SetToggleOff(&InterfaceParts::Panel(field, "Off", {{0, 0.5f}, {110, 48}, {}}, kSwitchOff));
    // The icon offsets mirror each other on the 110 wide track: the on icon spans 64 to 104 and
    // leaves 6 at the right, the off icon starts at 6 from the left.
    toggle.SetIconOn(&InterfaceParts::Icon(field, "Icon On", "haptics", {{0, 0.5f}, {40, 40}, {64, 0}}));
    engine::ui::Image& iconOff =
        InterfaceParts::Icon(field, "Icon Off", "haptics", {{0, 0.5f}, {40, 40}, {6, 0}});
    iconOff.SetColor({1, 1, 1, 0.45f});
    toggle.SetIconOff(&iconOff);
}

}  // namespace

BuildStep SettingsDialogBuilder::Read(LevelNode& /*entry*/) const {
    return [](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        // Without a parent the dialog gets a holder of its own; the step still returns the
        // dialog's root and not this holder.
        engine::SceneObject& holder = parent != nullptr ? *parent : context.CreateObject("Dialogs");
        DialogFrame frame = DialogFrame::Build(holder, "Settings Dialog", "Settings", "Done", {560, 320});
        engine::SceneObject& form =
            InterfaceParts::Element(*frame.panel, "Form", {{0.5f, 0.5f}, {480, 64}, {0, 8}});
        auto& layout = form.AddComponent<FormLayoutGroup>();
        layout.labelWidth = 0.55f;
        layout.horizontalGap = 0.05f;
        InterfaceParts::Label(form, "Haptics Label", "Vibration", {{0, 1}, {200, 56}, {}}, 32.0f,
                              engine::ui::Alignment::MiddleLeft);
        BuildHapticsSwitch(InterfaceParts::Element(form, "Haptics Switch", {{0, 1}, {200, 56}, {}}));
        auto& popup = frame.root->AddComponent<SettingsPopup>();
        popup.SetOverlay(frame.overlay);
        popup.SetCloseButton(frame.closeButton);
        return frame.root;
    };
}

}  // namespace crownfield
