/*
 * Gives the navigation tests a small engine with a navigation system, plus helpers to lay tiles,
 * spawn agents and step frames. Each engine step runs the frame-start hook, which updates
 * navigation with the engine clock's delta, so a time scale set on that clock reaches the agents.
 * Tests change the engine and agents directly between steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/FrameStepping.h"

namespace engine::navigation {

using support::kFrame;

// An engine with a navigation system stepped the way the app installs it.
class NavigationScene {
public:
    explicit NavigationScene(NavigationCrowdSettings crowdSettings = {})
        : navigation(engine.GetWorld(), {}, crowdSettings) {
        // The hook's own argument is ignored in favour of the clock's delta. It captures this, so
        // the scene must stay where it was built.
        engine.AddFrameStartHook([this](float) { navigation.Update(engine.GetClock().DeltaTime()); });
    }

    NavigationSurface& Surface() { return navigation.Surface(); }

    // width × depth land tiles from tile (0, 0), 10 units each.
    void AddField(int width, int depth) {
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x)
                Surface().AddTile(x, z);
    }

    // The object is placed before the component is added, so the agent finds it at its start
    // position.
    NavigationAgent& SpawnAgent(const Vector3& position, const std::string& name = "agent") {
        SceneObject& object = engine.GetWorld().CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavigationAgent>();
    }

    void Step(float realSeconds = kFrame) { engine.Step(realSeconds); }
    void StepFrames(int frames, float realSeconds = kFrame) {
        support::StepFrames(engine, frames, realSeconds);
    }

    // Steps until `done()` holds, at most `maxFrames` frames; true when it came to hold.
    template <class Condition>
    bool StepUntil(Condition done, int maxFrames, float realSeconds = kFrame) {
        // The condition is tested before each step and once after the last, so up to maxFrames + 1
        // times; conditions that record values rely on this.
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step(realSeconds);
        }
        return done();
    }

    // Having no path isn't enough: an agent whose search is still pending has none either.
    static bool HasArrived(const NavigationAgent& agent) {
        return !agent.PathPending() && !agent.HasPath() &&
               agent.RemainingDistance() <= agent.stoppingDistance;
    }

    // Must be declared before navigation, which is built from this engine's world and destroyed
    // first.
    Engine engine;
    NavigationSystem navigation;
};

inline Vector3 PositionOf(const NavigationAgent& agent) {
    return agent.GetTransform().GetPosition();
}

inline float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace engine::navigation
