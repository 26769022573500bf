#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/CameraPose.h"
#include "engine/render/VirtualCamera.h"

namespace engine::render {

class Camera;

// Drives the camera on its object from the live virtual camera, blending whenever the live one changes,
// from wherever the camera was at that moment (so a change in the middle of a blend stays smooth). A
// camera that goes live blends in over its own blend duration; when the live one is switched off, the
// camera blends back to the previous one over the leaving camera's duration, so a close-up eases in and
// out alike. Also shakes the camera for impulses. Blends and shakes run on real time,
// so they finish while the game is paused and keep their pace whatever the game speed. With no live virtual
// camera the rig leaves the transform alone (a CameraFollow or other code may move it) and only shakes.
class CameraRig : public Component {
public:
    static constexpr int kExecutionOrder = 1000;  // after everything that moves follow targets
    static constexpr float kDefaultImpulseDuration = 0.5f;
    static constexpr float kDefaultImpulseRadius = 25.0f;

    // Shakes every rig of `world`; the shake fades with the distance between `position` and what the
    // camera looks at, reaching nothing at `radius`, and dies away over `duration` seconds.
    static void Impulse(const World& world, const Vector3& position, float strength,
                        float duration = kDefaultImpulseDuration, float radius = kDefaultImpulseRadius);
    // Strength of one impulse `age` seconds old, heard `distance` away.
    static float ImpulseAmplitude(float strength, float age, float duration, float distance, float radius);

    void AddImpulse(const Vector3& position, float strength, float duration = kDefaultImpulseDuration,
                    float radius = kDefaultImpulseRadius);
    // The summed strength of the running impulses now (the size of the shake).
    float GetShakeAmplitude() const { return shakeAmplitude_; }

    VirtualCamera* GetLiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0 at the start of a blend, 1 once it is done.
    float GetBlendProgress() const;

    int ExecutionOrder() const override { return kExecutionOrder; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct RunningImpulse {
        Vector3 position;
        float strength;
        float duration;
        float radius;
        float age = 0.0f;
    };

    void Advance(float realDeltaTime);
    void FollowLiveCamera(float realDeltaTime);
    void Shake(Camera* camera, float realDeltaTime);
    // What the camera looks at: the live camera's follow target, else the ground at the view centre.
    Vector3 ListenerPosition() const;
    CameraPose CurrentPose() const;

    Handle<VirtualCamera> live_;
    CameraPose blendFrom_;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool blending_ = false;
    bool hadLive_ = false;
    float liveBlendDuration_ = 0.0f;  // of the live camera, remembered for when it leaves
    std::vector<RunningImpulse> impulses_;
    float shakeAmplitude_ = 0.0f;
    float shakeTime_ = 0.0f;
};

// Shakes the cameras when told to, from its object's position.
class ImpulseSource : public Component {
public:
    float strength = 0.3f;
    float duration = CameraRig::kDefaultImpulseDuration;
    float radius = CameraRig::kDefaultImpulseRadius;

    void GenerateImpulse() const;
    void GenerateImpulse(float strengthScale) const;
};

}  // namespace engine::render
