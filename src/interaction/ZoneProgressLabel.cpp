/*
 * Builds a world canvas with a count above a bar, then keeps both in step with a progress zone by
 * polling it on each update. Create makes the parts and hands them to the label, which keeps
 * handles and checks each before use. The bar is written on every update, the count only when it
 * changes.
 */
#include "interaction/ZoneProgressLabel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObjectFactory.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

namespace {

constexpr engine::Color kTrackColor{0.36f, 0.39f, 0.46f, 1.0f};
constexpr engine::Vector2 kBarSize{140.0f, 12.0f};
constexpr float kBarInset = 9.0f;
constexpr float kCountFontSize = 26.0f;

std::string StepsText(int32_t steps) {
    return "Steps " + std::to_string(steps);
}

}  // namespace

ZoneProgressLabel& ZoneProgressLabel::Create(engine::SceneObject& zone, ProgressZoneController& controller) {
    using namespace InterfaceParts;
    engine::ui::Canvas& canvas = engine::ui::CreateWorldCanvas(zone.GetWorld(), "Progress Label", zone,
                                                               {WIDTH, HEIGHT}, WORLD_UNITS_PER_CANVAS_UNIT);
    canvas.SetWorldOffset({0.0f, LIFT, 0.0f});
    engine::SceneObject& sign = canvas.GetObject();
    Panel(sign, "Board", {{0.5f, 0.5f}, {WIDTH, HEIGHT}, {}}, kPanelColor).SetRaycastTarget(false);
    // The count gets the height that the bar and its inset leave free: 56 - 12 - 9 = 35 canvas
    // units.
    engine::ui::Text& count = Label(
        sign, "Count", "0", {{0.5f, 1.0f}, {WIDTH, HEIGHT - kBarSize.y - kBarInset}, {}}, kCountFontSize);
    engine::ui::Image& track = Panel(sign, "Track", {{0.5f, 0.0f}, kBarSize, {0.0f, kBarInset}}, kTrackColor);
    engine::ui::Image& fill = Panel(track.GetObject(), "Fill", {{0.0f, 0.0f}, kBarSize, {}}, kAccentColor);
    // The fill is as large as the track and is cut off by its fill amount, so progress never
    // changes its size.
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::ui::FillOrigin::Left);
    fill.SetFillAmount(0.0f);

    auto& label = sign.AddComponent<ZoneProgressLabel>();
    label.SetZone(&controller);
    label.SetFill(&fill);
    label.SetCount(&count);
    return label;
}

void ZoneProgressLabel::Update() {
    ProgressZoneController* zone = zone_.Get();
    if (zone == nullptr)
        return;
    if (engine::ui::Image* fill = fill_.Get()) {
        const ProgressCircleController* circle = zone->Circle();
        // Without a circle the bar shows empty instead of keeping its last value.
        fill->SetFillAmount(circle != nullptr ? circle->Progress() : 0.0f);
    }
    engine::ui::Text* count = count_.Get();
    // shownCount_ starts at -1, so a count of 0 also differs at first and replaces the bare "0"
    // from Create.
    if (count != nullptr && zone->StepCount() != shownCount_) {
        shownCount_ = zone->StepCount();
        count->SetText(StepsText(shownCount_));
    }
}

}  // namespace crownfield
