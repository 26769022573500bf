#pragma once

#include <string>

#include "content/LevelBuildContext.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace crownfield {

// One coloured low-poly piece of a prefab: a mesh, its colour and where it sits in the prefab. The
// piece's object and its material are both named `name`.
struct PrimitivePart {
    std::string name;
    engine::render::MeshRenderer::MeshPtr mesh;
    engine::Color color;
    engine::Vector3 localPosition;
    engine::Vector3 localScale = engine::Vector3::One();

    // Adds the piece as a child of `prefab`, with a material of its own: each build of a level gets
    // fresh materials, so a change made while one scene runs never leaks into the next load.
    engine::render::MeshRenderer& AddTo(engine::SceneObject& prefab, LevelBuildContext& context) const;
};

}  // namespace crownfield
