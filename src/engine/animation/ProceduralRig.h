#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/animation/RigPart.h"
#include "engine/animation/RigPose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"

namespace engine::animation {

// Makes an animator's states visible on a low-poly model: every frame it poses the model's parts
// (children named "Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Tool", at any depth) with the
// procedural motion of the current state, at the clip's phase, with a stride that follows the "Speed"
// parameter. A new state blends in over a short time. Missing parts are skipped.
//
// The animator is the one on this object or its nearest ancestor. Parts are posed relative to the
// rest pose they had when the rig started (or at RefreshParts); a part nested under another part
// (a tool held in the hand) moves only by the difference, since its parent carries it.
class ProceduralRig : public Component {
public:
    struct Settings {
        float size = 1.0f;             // height of the model, scales the motion's offsets
        float blendSeconds = 0.15f;    // frame time for a new state's pose to take over
        float fullStrideSpeed = 1.0f;  // the "Speed" value at which the walk takes full strides
    };

    static constexpr int kExecutionOrder = 100;  // after the game logic that sets the parameters

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    // Looks the parts up again and takes their current placement as the rest pose (after the model
    // was rebuilt); parts posed so far return to their old rest pose first.
    void RefreshParts();
    bool HasPart(RigPart part) const { return parts_[Index(part)].object.IsAlive(); }

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void Start() override { RefreshParts(); }
    void LateUpdate() override;
    void OnDisable() override { RestoreRestPose(); }

private:
    struct Part {
        Handle<SceneObject> object;
        Vector3 restPosition;
        Quaternion restRotation;
        std::optional<RigPart> carrier;  // the nearest rig part above it, if any
    };

    static std::size_t Index(RigPart part) { return static_cast<std::size_t>(part); }
    Animator* FindAnimator();
    float Stride(const Animator& animator) const;
    RigPose BlendedPose(const Animator& animator);
    void Apply(const RigPose& pose);
    void RestoreRestPose();
    std::optional<RigPart> FindCarrier(const SceneObject& part) const;

    Settings settings_;
    std::array<Part, kRigPartCount> parts_{};
    Handle<Animator> animator_;
    RigPose shown_;
    RigPose blendFrom_;
    float blendElapsed_ = 0.0f;
    std::uint64_t shownEntry_ = 0;
    bool hasShown_ = false;
};

}  // namespace engine::animation
