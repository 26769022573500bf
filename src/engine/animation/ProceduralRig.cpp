/*
 * Each late update blends from a saved pose toward the current state's motion and writes the
 * result to the parts' local transforms. Every write starts from the rest placement captured by
 * RefreshParts, so poses do not accumulate over frames. BlendedPose marks the rig as having shown
 * a pose, and RestoreRestPose uses that mark to decide whether there is anything to undo.
 */
#include "engine/animation/ProceduralRig.h"

#include <algorithm>

#include "engine/animation/ProceduralMotion.h"
#include "engine/time/Time.h"

namespace engine::animation {

namespace {

// Depth-first, parents before children; the rig's own object is not a part.
SceneObject* FindDescendant(const SceneObject& root, std::string_view name) {
    // With duplicate names the first match in this order wins, and a child is tested before its
    // own subtree.
    for (SceneObject* child : root.GetChildren()) {
        if (child->GetName() == name)
            return child;
        if (SceneObject* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void ProceduralRig::RefreshParts() {
    // This has to run while the old handles and rest values are still stored; otherwise a posed
    // placement would be captured as the new rest pose.
    RestoreRestPose();
    for (RigPart part : kRigParts) {
        Part& data = parts_[Index(part)];
        data = Part{};
        if (SceneObject* found = FindDescendant(GetObject(), RigPartName(part))) {
            data.object = Handle<SceneObject>(found);
            data.restPosition = found->GetTransform().GetLocalPosition();
            data.restRotation = found->GetTransform().GetLocalRotation();
        }
    }
    // Carriers need a second pass because FindCarrier compares ancestors with the handles of all
    // parts, which the first loop is still filling.
    for (Part& data : parts_) {
        if (SceneObject* object = data.object.Get())
            data.carrier = FindCarrier(*object);
    }
}

std::optional<RigPart> ProceduralRig::FindCarrier(const SceneObject& part) const {
    // Starts at the parent and stops below the rig's own object, passing over nodes that are not
    // parts, so the nearest part wins.
    for (const SceneObject* above = part.GetParent(); above != nullptr && above != &GetObject();
         above = above->GetParent()) {
        for (RigPart candidate : kRigParts) {
            if (parts_[Index(candidate)].object.Get() == above)
                return candidate;
        }
    }
    return std::nullopt;
}

Animator* ProceduralRig::FindAnimator() {
    // The ancestor search is repeated only once the cached animator is gone, not every frame.
    if (!animator_.IsAlive())
        animator_ = Handle<Animator>(GetObject().GetComponentInParent<Animator>());
    return animator_.Get();
}

void ProceduralRig::LateUpdate() {
    if (const Animator* animator = FindAnimator())
        Apply(BlendedPose(*animator));
}

float ProceduralRig::Stride(const Animator& animator) const {
    if (!animator.GetController().FindParameter("Speed", AnimatorParameterType::Float))
        return 1.0f;
    float speed = animator.GetFloat("Speed");
    // At a full-stride speed of 4, a speed of 1 gives 0.25. A setting of zero or less gives full
    // strides instead of dividing by it, and EvaluateMotion clamps ratios above 1.
    return settings_.fullStrideSpeed > 0.0f ? speed / settings_.fullStrideSpeed : 1.0f;
}

RigPose ProceduralRig::BlendedPose(const Animator& animator) {
    RigPose target =
        EvaluateMotion(animator.CurrentStateInfo().motion, animator.ClipPhase(), Stride(animator));
    // A changed entry count restarts the blend from the pose last shown, even halfway through an
    // earlier blend, so the parts do not jump. The first blend after a start or a restore begins
    // at the rest pose.
    if (!hasShown_ || animator.StateEntryCount() != shownEntry_) {
        blendFrom_ = hasShown_ ? shown_ : RigPose{};
        blendElapsed_ = 0.0f;
        shownEntry_ = animator.StateEntryCount();
        hasShown_ = true;
    }
    blendElapsed_ += Time::DeltaTime();
    // With 0.15 seconds to blend, 0.0375 elapsed gives a weight of 0.15625 and 0.075 gives 0.5.
    // The target is evaluated anew each frame, so the motion keeps playing during the blend.
    float weight = settings_.blendSeconds > 0.0f ? SmoothStep(blendElapsed_ / settings_.blendSeconds) : 1.0f;
    shown_ = RigPose::Lerp(blendFrom_, target, weight);
    return shown_;
}

void ProceduralRig::Apply(const RigPose& pose) {
    for (RigPart part : kRigParts) {
        const Part& data = parts_[Index(part)];
        SceneObject* object = data.object.Get();
        if (object == nullptr)
            continue;
        PartPose own = pose[part];
        // Motions describe parts as siblings, so a head offset of 0.05 that matches its carrying
        // body's becomes 0 here; without this the lift would be applied twice.
        if (data.carrier) {
            own.offset -= pose[*data.carrier].offset;
            own.angles -= pose[*data.carrier].angles;
        }
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(data.restPosition + own.offset * settings_.size);
        transform.SetLocalRotation(data.restRotation * Quaternion::Euler(own.angles));
    }
}

void ProceduralRig::RestoreRestPose() {
    // Without a shown pose the parts are still where they were, so nothing is written.
    if (!hasShown_)
        return;
    // Clearing this also makes the next BlendedPose start a fresh blend from rest.
    hasShown_ = false;
    for (const Part& data : parts_) {
        if (SceneObject* object = data.object.Get()) {
            object->GetTransform().SetLocalPosition(data.restPosition);
            object->GetTransform().SetLocalRotation(data.restRotation);
        }
    }
}

}  // namespace engine::animation
