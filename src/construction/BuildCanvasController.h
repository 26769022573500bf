#pragma once

#include "construction/BuildCurrencyItemController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace crownfield {

// A construction site's floating price display. At creation it empties its items container (the display
// is filled at run time only) and puts one copy of the item template in it for each entry of the price
// of the zone on its object or above it, in the price's order.
class BuildCanvasController : public engine::Component {
public:
    engine::SceneObject* ItemsContainer() const { return itemsContainer_.Get(); }
    void SetItemsContainer(engine::SceneObject* container) { itemsContainer_ = container; }
    // An inactive object outside the container; its copies are activated.
    BuildCurrencyItemController* ItemTemplate() const { return itemTemplate_.Get(); }
    void SetItemTemplate(BuildCurrencyItemController* item) { itemTemplate_ = item; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::SceneObject> itemsContainer_;
    engine::Handle<BuildCurrencyItemController> itemTemplate_;
};

}  // namespace crownfield
