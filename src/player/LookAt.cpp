/*
 * Turns the object towards its target again each frame, so either of them may move; a target set
 * before Awake is kept.
 */
#include "player/LookAt.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace crownfield {

void LookAt::Awake() {
    if (target_.IsAlive())
        return;
    if (engine::render::Camera* camera = engine::render::Camera::Main(GetWorld()))
        target_ = &camera->GetObject();
}

void LookAt::Update() {
    const engine::SceneObject* target = target_.Get();
    if (target == nullptr)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Transform& aim = target->GetTransform();
    const engine::Quaternion facing =
        engine::Quaternion::LookRotation(aim.GetPosition() - transform.GetPosition(), aim.Up());
    // With `rotation` on the right, the extra turn is about the already turned object's own axes.
    transform.SetRotation(facing * engine::Quaternion::Euler(rotation));
}

}  // namespace crownfield
