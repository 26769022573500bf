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
    // The game speed reaches each of these once: routines and delayed destroys through the game-time
    // clock, tweens through their own global scale applied to the engine clock's frame time.
    routines_.Update(clock_.GameDeltaTime(), clock_.UnscaledDeltaTime());
    tweens_.Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
    world_->RunLateUpdate();
    world_->AdvanceDelayedDestroys(clock_.GameDeltaTime());
    world_->FlushDestroyed();
    for (auto& hook : frameEndHooks_)
        hook(clock_.UnscaledDeltaTime());
}

void Engine::RunFixedSteps() {
    // The physics steps run on the engine clock (real time, none while paused), never on game time: a
    // speed that follows the game speed (the hero's walk) already includes it.
    const float step = clock_.FixedDeltaTime();
    fixedAccumulator_ += clock_.DeltaTime();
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
