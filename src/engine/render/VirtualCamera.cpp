/*
 * Registers virtual cameras while they are enabled, picks the live one and works out its pose on
 * request, so a moving target is followed without any per-frame update here.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/ComponentRegistry.h"

namespace engine::render {

namespace {
// Shared by all worlds; incremented before use, so 0 means never enabled.
uint64_t nextActivationOrder = 0;
}

VirtualCamera* VirtualCamera::Live(const World& world) {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* candidate : ComponentRegistry<VirtualCamera>::InWorld(world)) {
        // Of priority 5 enabled first, priority 5 enabled third and priority 0 enabled fourth, the
        // third wins.
        if (live == nullptr || candidate->priority_ > live->priority_ ||
            (candidate->priority_ == live->priority_ && candidate->activationOrder_ > live->activationOrder_))
            live = candidate;
    }
    return live;
}

void VirtualCamera::Follow(SceneObject* target, const Vector3& offset) {
    target_ = Handle<SceneObject>(target);
    offset_ = offset;
}

CameraPose VirtualCamera::GetPose() const {
    const Transform& own = GetTransform();
    CameraPose pose{own.GetPosition(), own.GetRotation(), fieldOfView_};
    if (SceneObject* target = target_.Get()) {
        Vector3 targetPosition = target->GetTransform().GetPosition();
        pose.position = targetPosition + offset_;
        // Seen from target + offset, the target lies along -offset; an offset shorter than about
        // 0.0001 gives no usable direction, so the own rotation stays.
        if (lookAtTarget_ && offset_.SqrMagnitude() > 1e-8f)
            pose.rotation = Quaternion::LookRotation(-offset_);
    }
    return pose;
}

void VirtualCamera::OnEnable() {
    activationOrder_ = ++nextActivationOrder;
    ComponentRegistry<VirtualCamera>::Add(*this);
}

void VirtualCamera::OnDisable() {
    ComponentRegistry<VirtualCamera>::Remove(*this);
}

}  // namespace engine::render
