#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorTableReader.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/animation/MotionCurves.h"
#include "engine/animation/MotionLibrary.h"
#include "engine/animation/ProceduralMotion.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/FrameStepping.h"

namespace engine::animation {

// A motion of the tests' own, as a game would register one: the right arm and the tool swing forward
// and up to 120 degrees at mid-clip and back.
inline RigPose ReachMotion(float phase, float /*stride*/) {
    RigPose pose;
    const float arm = -120.0f * Wave(phase, 0.5f);
    Pitch(pose, RigPart::ArmR, arm);
    Pitch(pose, RigPart::Tool, arm);
    return pose;
}

// What the tests' tables may name: the engine's "idle" and "walk", and "reach".
inline const MotionLibrary& TestMotions() {
    static const MotionLibrary motions = [] {
        MotionLibrary made;
        made.Register("idle", IdleMotion);
        made.Register("walk", WalkMotion);
        made.Register("reach", ReachMotion);
        return made;
    }();
    return motions;
}

// Reads a table that the test expects to be valid; its errors fail the test.
inline std::shared_ptr<const AnimatorController> TableFrom(std::string_view json,
                                                           const MotionLibrary& motions = TestMotions()) {
    AnimatorTableRead read = ReadAnimatorTableText(json, "test", motions);
    for (const AnimatorTableError& error : read.errors)
        ADD_FAILURE() << "table error: " << error.ToString();
    return read.controller ? read.controller : AnimatorController::Minimal("test");
}

// Records every animation event it is offered, with the engine clock and real time at that moment. It handles
// the operations in `known` (all of them when `known` is empty).
class EventRecorder : public Component, public IAnimationEventReceiver {
public:
    struct Fired {
        std::string operation;
        double clockTime;
        double realTime;
        int intParameter;
    };

    std::vector<Fired> fired;
    std::set<std::string, std::less<>> known;

    bool OnAnimationEvent(std::string_view operation, int intParameter) override {
        fired.push_back(
            {std::string(operation), Time::ElapsedTime(), Time::RealtimeSinceStartup(), intParameter});
        return known.empty() || known.count(operation) != 0;
    }

    std::vector<double> ClockTimesOf(std::string_view operation) const {
        std::vector<double> times;
        for (const Fired& event : fired) {
            if (event.operation == operation)
                times.push_back(event.clockTime);
        }
        return times;
    }
};

// An engine with one character that has an animator and an event recorder.
class AnimationTestScene : public ::testing::Test {
protected:
    Animator& MakeCharacter(std::string_view table, const MotionLibrary& motions = TestMotions()) {
        character_ = &engine_.GetWorld().CreateObject("Character");
        Animator& animator = character_->AddComponent<Animator>(TableFrom(table, motions));
        recorder_ = &character_->AddComponent<EventRecorder>();
        return animator;
    }

    void Run(int frames, float frameSeconds) { support::StepFrames(engine_, frames, frameSeconds); }

    Engine engine_;
    SceneObject* character_ = nullptr;
    EventRecorder* recorder_ = nullptr;
};

}  // namespace engine::animation
