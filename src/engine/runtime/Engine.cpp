#include "engine/runtime/Engine.h"

#include "engine/core/ActiveWorld.h"

namespace engine {

Engine::Engine() : world_(std::make_unique<World>()) {
    routines_.SetFrameClock(&clock_);
    Services& services = world_->GetServices();
    registrations_.push_back(services.Provide(clock_));
    registrations_.push_back(services.Provide(tweens_));
    registrations_.push_back(services.Provide(routines_));
    ActiveWorld::Set(world_.get());
}

Engine::~Engine() {
    World* previous = ActiveWorld::Get();
    Shutdown();
    // Components destroyed with the world still see it active.
    ActiveWorld::Set(world_.get());
    World* mine = world_.get();
    world_.reset();
    ActiveWorld::Set(previous == mine ? nullptr : previous);
}

void Engine::Step(float realDeltaTime) {
    ActiveWorld::Set(world_.get());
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
    // speed that follows the game speed (a character walking faster at fast-forward) already includes it.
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
    ActiveWorld::Set(world_.get());
    world_->NotifyApplicationQuit();
}

void Engine::SetFocus(bool hasFocus) {
    ActiveWorld::Set(world_.get());
    world_->NotifyApplicationFocus(hasFocus);
}

}  // namespace engine
