#include "engine/runtime/Engine.h"

namespace engine {

Engine::Engine() {
    Clock::SetCurrent(&clock_);
    TweenEngine::SetCurrent(&tweens_);
    RoutineScheduler::SetCurrent(&routines_);
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
}

Engine::~Engine() {
    Shutdown();
    world_.reset();
    if (Clock::Current() == &clock_)
        Clock::SetCurrent(nullptr);
    if (TweenEngine::Current() == &tweens_)
        TweenEngine::SetCurrent(nullptr);
    if (RoutineScheduler::Current() == &routines_)
        RoutineScheduler::SetCurrent(nullptr);
}

void Engine::Step(float realDeltaTime) {
    clock_.BeginFrame(realDeltaTime);
    for (auto& hook : frameStartHooks_)
        hook(clock_.UnscaledDeltaTime());
    world_->Scenes().Update();
    RunFixedSteps();
    world_->RunUpdate();
    routines_.Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
    tweens_.Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
    world_->RunLateUpdate();
    world_->AdvanceDelayedDestroys(clock_.DeltaTime());
    world_->FlushDestroyed();
    for (auto& hook : frameEndHooks_)
        hook(clock_.UnscaledDeltaTime());
}

void Engine::RunFixedSteps() {
    // The physics step integrates real time: the hero's speed already includes the game speed.
    const float step = clock_.FixedDeltaTime();
    fixedAccumulator_ += clock_.UnscaledDeltaTime();
    while (fixedAccumulator_ >= step) {
        fixedAccumulator_ -= step;
        clock_.SetInFixedStep(true);
        world_->RunFixedUpdate();
        for (auto& hook : fixedStepHooks_)
            hook(step);
        clock_.SetInFixedStep(false);
    }
}

void Engine::Shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    world_->NotifyApplicationQuit();
}

void Engine::SetFocus(bool hasFocus) {
    world_->NotifyApplicationFocus(hasFocus);
}

}  // namespace engine
