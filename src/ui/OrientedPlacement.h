#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"
#include "ui/InterfaceParts.h"

namespace crownfield {

// An element of the heads-up display that sits in one box while the screen is wider than tall
// (landscape) and in another while it is taller than wide (portrait), so a phone held upright gets a
// layout of its own. Every layout pass places it, before its children are laid out; a square screen
// counts as landscape.
class OrientedPlacement : public engine::Component, public engine::ui::LayoutController {
public:
    void SetBoxes(const InterfaceParts::Box& landscape, const InterfaceParts::Box& portrait) {
        landscape_ = landscape;
        portrait_ = portrait;
    }
    const InterfaceParts::Box& Landscape() const { return landscape_; }
    const InterfaceParts::Box& Portrait() const { return portrait_; }

    void SetLayoutHorizontal() override { Place(engine::ui::RectAxis::Horizontal); }
    void SetLayoutVertical() override { Place(engine::ui::RectAxis::Vertical); }
    bool ControlsOwnSize() const override { return true; }

private:
    void Place(engine::ui::RectAxis axis);

    InterfaceParts::Box landscape_;
    InterfaceParts::Box portrait_;
};

}  // namespace crownfield
