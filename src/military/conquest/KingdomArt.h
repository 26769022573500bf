#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class SceneObject;
}

namespace crownfield {

class StyleController;

// The looks of the conquest in low-poly parts: a kingdom's flag and the crown its pole wears once taken,
// the marks a kingdom leaves on its land (a pennant, a watchtower, a tent), and the monument of the
// conquered kingdoms. Everything stands on its object's origin at ground level. Parts in the kingdom's
// colours are collected in a Styled, which makes the object's StyleController: the main colour for
// cloth, roofs and banners, the secondary for trims.
class KingdomArt {
public:
    enum class Mark { Pennant, Tower, Tent };

    struct Styled {
        std::vector<engine::render::MeshRenderer*> main;
        std::vector<engine::render::MeshRenderer*> secondary;

        // Names the parts' materials for their groups and puts a StyleController with them on `object`.
        StyleController& AddTo(engine::SceneObject& object) const;
    };

    static std::span<const std::string_view> MarkNames();
    static Mark MarkNamed(std::string_view name);

    // A pole of `height` with a cloth at its top, hanging east (+x).
    static void Flag(LevelBuildContext& context, engine::SceneObject& parent, float height, Styled& styled);
    // A golden crown around the top of a pole of `height`.
    static void Crown(LevelBuildContext& context, engine::SceneObject& parent, float height);
    static void KingdomMark(Mark mark, LevelBuildContext& context, engine::SceneObject& parent,
                            Styled& styled);
    // A stone plinth and obelisk crowned in gold, with a banner on each side.
    static void Monument(LevelBuildContext& context, engine::SceneObject& parent, Styled& styled);
};

}  // namespace crownfield
