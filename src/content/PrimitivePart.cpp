/*
 * Builds one piece as a child object, places it relative to the prefab and gives it a mesh
 * renderer.
 */
#include "content/PrimitivePart.h"

#include "engine/core/SceneObject.h"

namespace crownfield {

engine::render::MeshRenderer& PrimitivePart::AddTo(engine::SceneObject& prefab,
                                                   LevelBuildContext& context) const {
    engine::SceneObject& piece = context.CreateChild(name, prefab);
    piece.GetTransform().SetLocalPosition(localPosition);
    piece.GetTransform().SetLocalScale(localScale);
    // The renderer is returned so that the caller can go on adjusting this piece.
    return piece.AddComponent<engine::render::MeshRenderer>(mesh,
                                                            engine::render::Material::Create(name, color));
}

}  // namespace crownfield
