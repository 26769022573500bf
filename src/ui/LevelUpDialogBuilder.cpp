/*
 * Builds the level-up dialog on a DialogFrame and adds a LevelUpPopup that gets the frame's
 * overlay and close button. A link to the economy then makes the popup's confirmation pay the
 * reward through the idle manager.
 */
#include "ui/LevelUpDialogBuilder.h"

#include "engine/core/Handle.h"
#include "idle/EconomyBuilder.h"
#include "idle/IdleManager.h"
#include "ui/DialogFrame.h"
#include "ui/InterfaceParts.h"
#include "ui/LevelUpPopup.h"

namespace crownfield {

BuildStep LevelUpDialogBuilder::Read(LevelNode& entry) const {
    const LevelReference economy = entry.RequireReference("economy", IdleFramework::EconomyBuilder::kIdSpace);
    return [economy](LevelBuildContext& context) -> engine::SceneObject* {
        engine::SceneObject* parent = context.GetParent();
        engine::SceneObject& holder = parent != nullptr ? *parent : context.CreateObject("Dialogs");
        DialogFrame frame = DialogFrame::Build(holder, "Level Up Dialog", "Level up!", "Collect", {560, 340});
        // Measured from the middle of the 340 high panel, the title ends at 86, the crown spans 64
        // to -8, the message -16 to -56, and the button starts at -82, so nothing overlaps.
        InterfaceParts::Icon(*frame.panel, "Crown", "crown", {{0.5f, 0.5f}, {72, 72}, {0, 28}});
        InterfaceParts::Label(*frame.panel, "Message", "Your kingdom grows. Collect your reward!",
                              {{0.5f, 0.5f}, {520, 40}, {0, -36}}, 26.0f);
        auto& popup = frame.root->AddComponent<LevelUpPopup>();
        popup.SetOverlay(frame.overlay);
        popup.SetCloseButton(frame.closeButton);
        // The reward is paid when the player confirms the level, never again when a load restores a lock.
        const engine::Handle<LevelUpPopup> handle(&popup);
        context.Link(economy, [handle](engine::SceneObject& root) {
            const engine::Handle<IdleFramework::IdleManager> idle =
                IdleFramework::EconomyBuilder::ManagerOf(root);
            if (!handle || !idle)
                return;
            // The popup's lifetime bounds the listener, while the idle manager is held by a handle
            // and tested at each confirmation, as it may be gone by then.
            handle->onLevelConfirmed.AddListener(handle->GetLifetime(), [idle] {
                if (idle)
                    idle->AddLevelUpReward();
            });
        });
        return frame.root;
    };
}

}  // namespace crownfield
