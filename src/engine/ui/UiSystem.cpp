/*
 * Gathers a world's root canvases and runs them through placement, layout and drawing. Input and
 * drawing each lay out for themselves, but only BuildDrawList projects world-space canvases, so an
 * input pass works with the placement left by the last drawing pass. Both passes borrow the same
 * vector of roots and hand it back at the end.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

namespace {

// Converts position and size to two corners: x 10, y 20, width 30, height 40 becomes 10, 20, 40,
// 60. The trailing true is set only when there is a clip.
render::OverlayDrawList::ClipRect ToClip(const std::optional<Rect>& clip) {
    if (!clip)
        return {};
    return {clip->x, clip->y, clip->XMax(), clip->YMax(), true};
}

}  // namespace

// Members are initialised in declaration order, so the system is registered as a service only
// after its event system exists.
UiSystem::UiSystem(World& world)
    : world_(world), events_(world), registration_(world.GetServices().Provide(*this)) {}

void UiSystem::SetScreenSize(float width, float height) {
    Screen::In(world_).SetSize({width, height});
}

void UiSystem::SetSafeArea(const ScreenInsets& insets) {
    // Written as "greater than zero" so that a NaN inset also becomes 0.
    auto positive = [](float inset) { return inset > 0.0f ? inset : 0.0f; };
    Screen::In(world_).SetSafeArea(
        {positive(insets.left), positive(insets.right), positive(insets.top), positive(insets.bottom)});
}

Vector2 UiSystem::GetScreenSize() const {
    return Screen::SizeIn(world_);
}

// The list of root canvases is taken out while it is used, so a nested pass gets one of its own.
void UiSystem::UpdateLayout() {
    std::vector<Canvas*> roots = std::move(roots_);
    RootCanvases(world_, roots);
    LayOut(roots);
    roots_ = std::move(roots);
}

void UiSystem::LayOut(const std::vector<Canvas*>& roots) {
    for (Canvas* canvas : roots) {
        if (canvas->IsWorldSpace() && !canvas->GetWorldPlacement().visible)
            continue;
        if (RectTransform* rect = canvas->GetObject().GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    // Every pass rebuilds the shown canvases whatever their marks, so dropping the marks of a
    // hidden one loses nothing: it is laid out in the pass that shows it.
    LayoutRebuilder::ClearMarked(world_);
}

void UiSystem::ProcessInput(const Input& input) {
    // Rectangles matter only to hit tests and drags; a frame without pointer activity skips the pass.
    bool pointerActive = input.PointerDown() || input.PointerHeld() || input.PointerUp() ||
                         input.ScrollDelta().x != 0.0f || input.ScrollDelta().y != 0.0f;
    if (pointerActive)
        UpdateLayout();
    // Runs even when the layout was skipped, since keyboard input does not depend on pointer
    // activity.
    events_.Process(input);
}

void UiSystem::PlaceWorldCanvases(const std::vector<Canvas*>& roots) {
    const render::Camera* camera = render::Camera::Main(world_);
    for (Canvas* canvas : roots) {
        if (canvas->IsWorldSpace())
            canvas->PlaceInWorld(camera, GetScreenSize());
    }
}

// One scan of the world for its canvases serves the placement, the layout and the drawing.
void UiSystem::BuildDrawList(render::OverlayDrawList& list) {
    list.Clear();
    std::vector<Canvas*> roots = std::move(roots_);
    RootCanvases(world_, roots);
    // Must come before the layout and the drawing, which both read the visibility it sets to skip
    // world-space canvases.
    PlaceWorldCanvases(roots);
    LayOut(roots);
    SortInDrawOrder(roots);
    for (Canvas* canvas : roots) {
        if (canvas->IsWorldSpace() && !canvas->GetWorldPlacement().visible)
            continue;
        ForEachGraphicInDrawOrder(*canvas, [&](const GraphicVisit& visit) {
            RectTransform* rect = visit.graphic.GetRectTransform();
            if (rect == nullptr || visit.alpha <= 0.0f)
                return;
            // The clip is state kept by the list, so it is set for each graphic, including those
            // without one; otherwise a graphic would inherit its predecessor's.
            list.SetClip(ToClip(visit.clip));
            UiDrawContext context(list, rect->LocalToScreen(), visit.alpha);
            visit.graphic.Draw(context);
        });
    }
    // Keeps the last graphic's clip from applying to whatever is added to the list afterwards.
    list.ClearClip();
    roots_ = std::move(roots);
}

}  // namespace engine::ui
