#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Runs layout passes. The interface system lays out every active canvas once per frame before hit tests
// and drawing, so a change is always picked up by the next frame. Code that needs the new rectangles
// at once (to scroll to a row it just added, say) rebuilds immediately, or marks the rectangle and
// flushes the marks when it is ready.
//
// A pass computes widths then heights: first the sizes every layout source reports (children before
// parents), then the rectangles every layout controller sets (parents before children).
class LayoutRebuilder {
public:
    // Lays out `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Queues the outermost layout above `rect` (a group whose size depends on it) for rebuilding.
    static void MarkForRebuild(RectTransform& rect);
    // Rebuilds the queued layouts that are still alive.
    static void RebuildMarked();
    static bool HasMarked() { return !Marked().empty(); }
    // Forgets the queue: the frame's pass over every active canvas has covered it.
    static void ClearMarked() { Marked().clear(); }

private:
    static std::vector<Handle<RectTransform>>& Marked();
};

}  // namespace engine::ui
