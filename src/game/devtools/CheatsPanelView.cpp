/*
 * While enabled, the view keeps one section registered with the world's developer panel, whose
 * callback draws the window. Drawing has two phases: the widgets write the text fields straight
 * into the manager and note which button was pressed, then the noted action runs on the manager.
 * The manager's own flags decide whether the window appears and how the interface button is
 * labelled, so the view keeps no copy of them.
 */
#include "game/devtools/CheatsPanelView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/devpanel/DeveloperPanel.h"
#include "game/devtools/CheatsManager.h"

namespace crownfield {

namespace {

constexpr float kButtonWidth = 220.0f;

bool WideButton(const char* label) {
    // A height of 0 lets ImGui derive it from the label and the frame padding.
    return ImGui::Button(label, ImVec2(kButtonWidth, 0.0f));
}

}  // namespace

void CheatsPanelView::OnEnable() {
    engine::devpanel::DeveloperPanel* panel =
        GetWorld().GetServices().Find<engine::devpanel::DeveloperPanel>();
    // A section id other than 0 means the callback is already registered; adding it again would
    // draw the window twice in a frame.
    if (panel == nullptr || section_ != 0)
        return;
    // The panel keeps the callback, so it holds a handle that turns empty when the view is
    // destroyed.
    const engine::Handle<CheatsPanelView> self(*this);
    section_ = panel->AddSection([self] {
        if (CheatsPanelView* view = self.Get())
            view->Draw();
    });
}

void CheatsPanelView::OnDisable() {
    if (engine::devpanel::DeveloperPanel* panel =
            GetWorld().GetServices().Find<engine::devpanel::DeveloperPanel>())
        panel->RemoveSection(section_);
    // Back to 0, so that the next OnEnable registers again.
    section_ = 0;
}

// Every action is taken after the window has ended, so a reset, which replaces the scene and this view
// with it, happens last.
void CheatsPanelView::Draw() {
    CheatsManager* manager = manager_.Get();
    if (manager == nullptr || !manager->active)
        return;
    enum class Action {
        None,
        Add,
        Tiles,
        UnlockKingdom,
        CaptureKingdom,
        Tag,
        Interface,
        Creative,
        Reset,
        Close
    };
    // One action at most is carried out per frame; should two buttons report a press, the later
    // one in the window wins.
    Action action = Action::None;
    // The position applies only while ImGui has none stored for this window, so a window the user
    // has dragged stays where it is.
    ImGui::SetNextWindowPos(ImVec2(24.0f, 160.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::SetNextItemWidth(kButtonWidth);
    // The "##" prefix hides the label but still gives the field its id. The flag filters single
    // characters only, so "1e" can still be typed and is left to ParseAmount to refuse.
    ImGui::InputText("##amount", &manager->moneyToAddText, ImGuiInputTextFlags_CharsScientific);
    std::string names;
    // The separator goes in front of every title but the first: "A" and "B" give "A, B".
    for (const auto& currency : manager->currencies)
        names += (names.empty() ? "" : ", ") + currency->Title();
    if (WideButton("Add"))
        action = Action::Add;
    ImGui::SameLine();
    // Unformatted output prints a percent sign in a title as it is instead of reading it as a
    // format.
    ImGui::TextUnformatted(names.c_str());
    ImGui::Separator();
    if (WideButton("Unlock all tiles"))
        action = Action::Tiles;
    if (WideButton("Unlock next kingdom"))
        action = Action::UnlockKingdom;
    if (WideButton("Capture next kingdom"))
        action = Action::CaptureKingdom;
    ImGui::SetNextItemWidth(kButtonWidth);
    ImGui::InputText("##tag", &manager->tagText);
    ImGui::SameLine();
    if (ImGui::Button("Finish tagged"))
        action = Action::Tag;
    ImGui::Separator();
    if (WideButton(manager->uiActive ? "Hide interface" : "Show interface"))
        action = Action::Interface;
    if (WideButton("Creative helpers"))
        action = Action::Creative;
    if (WideButton("Reset game"))
        action = Action::Reset;
    if (WideButton("Close"))
        action = Action::Close;
    // ImGui requires an End for each Begin, so nothing between the two may return early.
    ImGui::End();

    switch (action) {
        case Action::None:
            break;
        case Action::Add:
            manager->AddMoney();
            break;
        case Action::Tiles:
            manager->UnlockAllTiles();
            break;
        case Action::UnlockKingdom:
            manager->UnlockNextKingdom();
            break;
        case Action::CaptureKingdom:
            manager->CaptureNextKingdom();
            break;
        case Action::Tag:
            manager->UnlockWithTag(manager->tagText);
            break;
        case Action::Interface:
            manager->ToggleUI();
            break;
        case Action::Creative:
            // The result is dropped: when no inactive helper is left, the press has no effect.
            manager->ActivateNext();
            break;
        case Action::Reset:
            manager->ResetGame();
            break;
        case Action::Close:
            manager->Hide();
            break;
    }
}

}  // namespace crownfield
