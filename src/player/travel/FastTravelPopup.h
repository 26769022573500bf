#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/PopupController.h"

namespace crownfield {

// The map of fast travel, opened by a station: a scrolling minimap of the kingdoms drawn by its own
// camera (active only while the map is shown), with a location button for each kingdom. While it is
// shown the hero cannot be steered; it opens centred on `focusOnChild`.
class FastTravelPopup : public PopupController<FastTravelPopup> {
public:
    void SetFocusOnChild(engine::ui::RectTransform* child) { focusOnChild_ = child; }
    void SetMinimapCamera(engine::SceneObject* camera) { minimapCamera_ = camera; }
    engine::SceneObject* MinimapCamera() const { return minimapCamera_.Get(); }
    void SetScrollRect(engine::ui::ScrollRect* scroll) { scrollRect_ = scroll; }

    // Scrolls the map so that `child` is in its middle, across and then up and down.
    void CenterOnChild(const engine::ui::RectTransform& child);

protected:
    void Awake() override;
    void OnWillShow() override;
    void OnDidHide() override;

private:
    void SetHeroControllable(bool controllable) const;

    engine::Handle<engine::ui::RectTransform> focusOnChild_;
    engine::Handle<engine::SceneObject> minimapCamera_;
    engine::Handle<engine::ui::ScrollRect> scrollRect_;
};

}  // namespace crownfield
