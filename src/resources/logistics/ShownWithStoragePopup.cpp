/*
 * Makes an interface element follow the storage popup's overlay, matching the two by the storage
 * both point to.
 */
#include "resources/logistics/ShownWithStoragePopup.h"

#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "resources/logistics/StoragePopup.h"

namespace crownfield {

bool ShownWithStoragePopup::Shown() const {
    const StoragePopup* popup = engine::SingleInstance<StoragePopup>::In(GetWorld());
    // Without the null check, an element without a storage would match a popup without one.
    return popup != nullptr && popup->IsShown() && storage_.Get() != nullptr &&
           popup->Storage() == storage_.Get();
}

void ShownWithStoragePopup::Update() {
    engine::ui::CanvasGroup* group = group_.Get();
    if (group == nullptr)
        return;
    const StoragePopup* popup = engine::SingleInstance<StoragePopup>::In(GetWorld());
    // Leaves out IsShown, so the opacity follows the overlay for as long as the popup holds this
    // storage, while touches go by Shown.
    const bool ours = popup != nullptr && storage_.Get() != nullptr && popup->Storage() == storage_.Get();
    const engine::ui::CanvasGroup* overlay = ours ? popup->GetOverlay() : nullptr;
    group->SetAlpha(overlay != nullptr ? overlay->GetAlpha() : 0.0f);
    group->SetBlocksRaycasts(Shown());
    group->SetInteractable(Shown());
}

}  // namespace crownfield
