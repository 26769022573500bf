#pragma once

#include "content/PrefabBuilder.h"

namespace crownfield {

// "style": a kingdom's colour scheme, which the entries of its kingdom (soldiers, barracks, camps) name
// by its id.
//   id              in the space "style"
//   mainColor       banners, roofs, coats
//   secondaryColor  clothes (default: the main colour)
//   grassColor      its land (default a meadow green)
//   main            the player's style: the game manager's main style, which captured objects show
//                   (default false; the level marks one style so)
class StyleBuilder : public PrefabBuilder {
public:
    static constexpr const char* kIdSpace = "style";
    BuildStep Read(LevelNode& entry) const override;

    // Once the level is built, gives every style controller under `root` (hidden ones too) the style
    // `style` names and shows it. For the builders of styled objects; the style may come later in the
    // file.
    static void LinkStyle(LevelBuildContext& context, const LevelReference& style, engine::SceneObject& root);
};

}  // namespace crownfield
