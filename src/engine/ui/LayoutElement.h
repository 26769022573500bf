#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

namespace engine::ui {

// Overrides the sizes an element reports to its layout group. A negative value leaves that size to the
// element's other sources (a text's measured size, an image's sprite size). Priority 1 by default, so it
// wins over those, which have priority 0.
class LayoutElement : public Component, public LayoutSource {
public:
    void SetMinWidth(float width) { minWidth_ = width; }
    void SetMinHeight(float height) { minHeight_ = height; }
    void SetPreferredWidth(float width) { preferredWidth_ = width; }
    void SetPreferredHeight(float height) { preferredHeight_ = height; }
    void SetFlexibleWidth(float width) { flexibleWidth_ = width; }
    void SetFlexibleHeight(float height) { flexibleHeight_ = height; }
    void SetLayoutPriority(int priority) { priority_ = priority; }
    // A group ignores this element: it keeps its own rectangle.
    bool GetIgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

    float MinWidth() const override { return minWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }

private:
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int priority_ = 1;
    bool ignoreLayout_ = false;
};

}  // namespace engine::ui
