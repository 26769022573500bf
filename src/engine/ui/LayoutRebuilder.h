#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Runs layout passes. The interface system lays out every active canvas once per frame before hit tests
// and drawing, so a change is always picked up by the next frame. Code that needs the new rectangles
// at once (to scroll to a row it just added, say) rebuilds immediately, or marks the rectangle and
// flushes the marks when it is ready. Each world keeps its own marks, in its services.
//
// A pass computes widths then heights: first the sizes every layout source reports (children before
// parents), then the rectangles every layout controller sets (parents before children).
class LayoutRebuilder {
public:
    // Lays out `rect` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Queues the outermost layout above `rect` (a group whose size depends on it) for rebuilding, in
    // `rect`'s world.
    static void MarkForRebuild(RectTransform& rect);
    // Rebuilds `world`'s queued layouts that are still alive.
    static void RebuildMarked(World& world);
    static bool HasMarked(const World& world);
    // Forgets `world`'s queue: the frame's pass over every active canvas has covered it.
    static void ClearMarked(World& world);

private:
    struct Marks;
    static std::vector<Handle<RectTransform>>& Marked(World& world);
};

}  // namespace engine::ui
