#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "canvas": an interface layer over the 3D picture; its "children" are the panels and labels on it.
//   name                  (default "Canvas")
//   sortOrder             higher canvases draw on top (default 0)
//   referenceResolution   the canvas size the layout is made for, stretched to the window
//                         (default [1280, 720])
//   matchWidthOrHeight    0 follows the window's width, 1 its height (default 0.5)
class CanvasBuilder : public PrefabBuilder {
public:
    BuildStep Read(LevelNode& entry) const override;
};

}  // namespace crownfield
