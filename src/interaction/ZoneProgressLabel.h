#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/ProgressZoneController.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

// The sign floating over a progress zone: a bar that fills as the zone's steps speed up (what its
// progress circle shows) and the number of steps taken. It holds the place of the price display a
// paying zone will show. Each part is optional; missing ones are skipped.
class ZoneProgressLabel : public engine::Component {
public:
    // The sign's size in canvas units, the world units per canvas unit (about as wide as a zone of the
    // default size, a tenth of a tile wider) and the height of its bottom edge over the zone.
    static constexpr float WIDTH = 160.0f;
    static constexpr float HEIGHT = 56.0f;
    static constexpr float WORLD_UNITS_PER_CANVAS_UNIT = 0.06f;
    static constexpr float LIFT = 6.0f;

    // Builds the sign as a world canvas over `zone` and binds it to `controller`.
    static ZoneProgressLabel& Create(engine::SceneObject& zone, ProgressZoneController& controller);

    void SetZone(ProgressZoneController* zone) { zone_ = zone; }
    void SetFill(engine::ui::Image* fill) { fill_ = fill; }
    void SetCount(engine::ui::Text* count) { count_ = count; }

protected:
    void Update() override;

private:
    engine::Handle<ProgressZoneController> zone_;
    engine::Handle<engine::ui::Image> fill_;
    engine::Handle<engine::ui::Text> count_;
    int32_t shownCount_ = -1;
};

}  // namespace crownfield
