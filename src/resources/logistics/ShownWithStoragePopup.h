#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "resources/logistics/StorageController.h"

namespace crownfield {

// Shows an interface element together with the storage popup while the popup shows one storage: every
// frame the element's group takes the popup's opacity then (nothing otherwise), and takes touches
// exactly while the popup is shown for that storage.
class ShownWithStoragePopup : public engine::Component {
public:
    StorageController* Storage() const { return storage_.Get(); }
    void SetStorage(StorageController* storage) { storage_ = storage; }
    void SetGroup(engine::ui::CanvasGroup* group) { group_ = group; }
    // Whether the element is shown now.
    bool Shown() const;

protected:
    void Update() override;

private:
    engine::Handle<StorageController> storage_;
    engine::Handle<engine::ui::CanvasGroup> group_;
};

}  // namespace crownfield
