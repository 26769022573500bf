#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

// The frame loop a frontend drives. One Step is one frame: input, fixed physics steps, per-frame updates
// in execution order, routines, tweens, late updates, deferred destruction, then the frame-end work.
//
// The engine owns its world, its clock, tweens and routines, and registers the last three in the world's
// services. It makes its world the active one (see ActiveWorld) when it is made and at the start of every
// Step, Shutdown and SetFocus; the world stays active through its own destruction, and a destroyed engine
// hands the active world back to what was active before it (nothing, when that was its own world).
class Engine {
public:
    using FrameHook = std::function<void(float deltaTime)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void Step(float realDeltaTime);
    // Tells every component the game is quitting (once); the frontend calls it before it exits.
    void Shutdown();
    // The window gained or lost focus (a phone pausing the app counts as losing it).
    void SetFocus(bool hasFocus);

    Clock& GetClock() { return clock_; }
    World& GetWorld() { return *world_; }
    TweenEngine& Tweens() { return tweens_; }
    RoutineScheduler& Routines() { return routines_; }

    // Runs at the start of every frame with the real frame time (the input snapshot).
    void AddFrameStartHook(FrameHook hook) { frameStartHooks_.push_back(std::move(hook)); }
    // Runs after the components' physics step with the fixed step (the physics world, trigger dispatch).
    void AddFixedStepHook(FrameHook hook) { fixedStepHooks_.push_back(std::move(hook)); }
    // Runs at the end of every frame with the real frame time (rendering, settings flush).
    void AddFrameEndHook(FrameHook hook) { frameEndHooks_.push_back(std::move(hook)); }

private:
    void RunFixedSteps();

    Clock clock_;
    TweenEngine tweens_;
    RoutineScheduler routines_;
    // Destroyed first, while the clock, routines and tweens still serve the components' destroy hooks.
    std::unique_ptr<World> world_;
    std::vector<ServiceRegistration> registrations_;
    std::vector<FrameHook> frameStartHooks_;
    std::vector<FrameHook> fixedStepHooks_;
    std::vector<FrameHook> frameEndHooks_;
    float fixedAccumulator_ = 0.0f;
    bool shutDown_ = false;
};

}  // namespace engine
