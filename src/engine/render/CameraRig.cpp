/*
 * Each late update first blends the object's transform and field of view towards the live virtual
 * camera, then sums the running impulses into a shake. The shake goes to the camera as a separate
 * view offset and never into the transform, so blends start from an unshaken pose and the shake
 * cannot build up as drift. Impulses reach every rig registered in the world, and each rig ages
 * its own copies.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine::render {

namespace {

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

constexpr float kShakeFrequency = 18.0f;  // Hz

}  // namespace

void CameraRig::Impulse(const World& world, const Vector3& position, float strength, float duration,
                        float radius) {
    for (CameraRig* rig : ComponentRegistry<CameraRig>::InWorld(world))
        rig->AddImpulse(position, strength, duration, radius);
}

float CameraRig::ImpulseAmplitude(float strength, float age, float duration, float distance, float radius) {
    if (duration <= 0.0f || age >= duration || radius <= 0.0f || distance >= radius)
        return 0.0f;
    // The fade over time is squared and the fade over distance is linear: strength 0.3 at age 0.25
    // of 0.5 seconds and distance 5 of 25 gives 0.3 * 0.25 * 0.8 = 0.06.
    float remaining = 1.0f - std::max(age, 0.0f) / duration;
    float nearness = 1.0f - distance / radius;
    return strength * remaining * remaining * nearness;
}

void CameraRig::AddImpulse(const Vector3& position, float strength, float duration, float radius) {
    if (strength > 0.0f && duration > 0.0f)
        impulses_.push_back({position, strength, duration, radius});
}

float CameraRig::GetBlendProgress() const {
    // With no blend running, progress counts as complete, so FollowLiveCamera copies the live pose
    // exactly.
    if (!blending_)
        return 1.0f;
    // The small allowance absorbs the rounding of many added frame times.
    if (blendDuration_ <= 0.0f || blendElapsed_ + 1e-4f >= blendDuration_)
        return 1.0f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

void CameraRig::OnEnable() {
    ComponentRegistry<CameraRig>::Add(*this);
}

void CameraRig::OnDisable() {
    ComponentRegistry<CameraRig>::Remove(*this);
    // The camera keeps the last offset it was given, so without this the view would stay
    // displaced.
    if (Camera* camera = GetObject().GetComponent<Camera>())
        camera->SetShakeOffset(Vector3::Zero());
}

void CameraRig::LateUpdate() {
    Advance(Time::UnscaledDeltaTime());
}

void CameraRig::Advance(float realDeltaTime) {
    // Goes before the shake, which takes its listener position and its right and up axes from the
    // transform set here.
    FollowLiveCamera(realDeltaTime);
    Shake(GetObject().GetComponent<Camera>(), realDeltaTime);
}

CameraPose CameraRig::CurrentPose() const {
    const Transform& transform = GetTransform();
    const Camera* camera = GetObject().GetComponent<Camera>();
    return {transform.GetPosition(), transform.GetRotation(), camera ? camera->GetFieldOfView() : 50.0f};
}

void CameraRig::FollowLiveCamera(float realDeltaTime) {
    VirtualCamera* live = VirtualCamera::Live(GetWorld());
    if (live != live_.Get()) {
        // The handle comes back null for a destroyed camera, just as it does before any camera
        // went live; hadLive_ tells the two apart.
        VirtualCamera* previous = live_.Get();
        // Switched off or destroyed, rather than outranked by a newer camera.
        bool previousLeft = previous != nullptr ? !previous->IsActiveAndEnabled() : hadLive_;
        live_ = Handle<VirtualCamera>(live);
        if (live != nullptr) {
            blendFrom_ = CurrentPose();
            blendElapsed_ = 0.0f;
            // Must be read before liveBlendDuration_ is overwritten below. If a close-up with a
            // 0.4 second blend is switched off, the camera returning to live blends in over 0.4
            // seconds, whatever its own duration; a camera that outranks the live one uses its
            // own.
            blendDuration_ = previousLeft ? liveBlendDuration_ : live->GetBlendDuration();
            blending_ = true;
            liveBlendDuration_ = live->GetBlendDuration();
        } else {
            blending_ = false;
        }
        hadLive_ = live != nullptr;
    }
    if (live == nullptr)
        return;
    blendElapsed_ += realDeltaTime;
    float progress = GetBlendProgress();
    // The target pose is read anew each frame, so the blend ends on the live camera even if it
    // moves meanwhile.
    CameraPose pose = CameraPose::Lerp(blendFrom_, live->GetPose(), SmoothStep(progress));
    if (progress >= 1.0f)
        blending_ = false;
    Transform& transform = GetTransform();
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    if (Camera* camera = GetObject().GetComponent<Camera>())
        camera->SetFieldOfView(pose.fieldOfView);
}

Vector3 CameraRig::ListenerPosition() const {
    if (VirtualCamera* live = live_.Get())
        if (SceneObject* target = live->GetFollowTarget())
            return target->GetTransform().GetPosition();
    const Transform& transform = GetTransform();
    if (auto ground = IntersectGroundPlane({transform.GetPosition(), transform.Forward()}))
        return *ground;
    return transform.GetPosition();
}

void CameraRig::Shake(Camera* camera, float realDeltaTime) {
    // Runs on across impulses, so a new one joins the wave without restarting it.
    shakeTime_ += realDeltaTime;
    Vector3 listener = ListenerPosition();
    shakeAmplitude_ = 0.0f;
    for (RunningImpulse& impulse : impulses_) {
        impulse.age += realDeltaTime;
        shakeAmplitude_ += ImpulseAmplitude(impulse.strength, impulse.age, impulse.duration,
                                            Vector3::Distance(impulse.position, listener), impulse.radius);
    }
    std::erase_if(impulses_, [](const RunningImpulse& impulse) { return impulse.age >= impulse.duration; });
    // Impulses have aged and expired by now, even when there is no camera to shake.
    if (camera == nullptr)
        return;
    const float phase = 2.0f * std::numbers::pi_v<float> * kShakeFrequency * shakeTime_;
    const Transform& transform = GetTransform();
    // The two axes swing at different rates and phases, so the view wanders instead of sliding
    // back and forth along one line.
    Vector3 offset = transform.Right() * (std::sin(phase) * shakeAmplitude_) +
                     transform.Up() * (std::sin(phase * 1.37f + 1.1f) * shakeAmplitude_);
    camera->SetShakeOffset(offset);
}

void ImpulseSource::GenerateImpulse() const {
    GenerateImpulse(1.0f);
}

void ImpulseSource::GenerateImpulse(float strengthScale) const {
    // AddImpulse drops a scaled strength of zero or below, so a zero scale causes no shake.
    CameraRig::Impulse(GetWorld(), GetTransform().GetPosition(), strength * strengthScale, duration, radius);
}

}  // namespace engine::render
