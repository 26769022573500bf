#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/runtime/Engine.h"
#include "game/GameManager.h"
#include "interaction/IInteractionGate.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "support/FrameStepping.h"

namespace crownfield::testing {

using support::kFrame;

// Writes the name of every step it runs.
class RecordingController : public InteractionController {
public:
    explicit RecordingController(std::vector<std::string>* log) : log_(log) {}

    bool interactableNow = true;
    bool IsInteractable() const override { return interactableNow; }

protected:
    void OnInteractionBegin() override {
        interacting_ = false;
        log_->push_back("begin");
        InteractionController::OnInteractionBegin();
    }
    void OnInteractionTransitionIn() override {
        log_->push_back("in");
        InteractionController::OnInteractionTransitionIn();
    }
    // Once per run of interacting frames.
    void OnInteraction() override {
        if (!interacting_)
            log_->push_back("interact");
        interacting_ = true;
        InteractionController::OnInteraction();
    }
    void OnInteractionTransitionOut() override {
        log_->push_back("out");
        InteractionController::OnInteractionTransitionOut();
    }
    void OnInteractionEnd() override {
        interacting_ = false;
        log_->push_back("end");
        InteractionController::OnInteractionEnd();
    }

private:
    std::vector<std::string>* log_;
    bool interacting_ = false;
};

// Stands in for the hero's side of the zone contract: alive or dead.
class HeroGate : public engine::Component, public IInteractionGate {
public:
    bool alive = true;
    bool CanInteract(const InteractionTrigger&) const override { return alive; }
};

// An engine with physics, one physics step per frame, a hero (tagged "Player") far from a zone at the
// origin, and a game manager that knows the hero.
class ZoneScene : public ::testing::Test {
protected:
    static constexpr engine::Vector3 kOutside{100.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 kInside{0.0f, 0.0f, 0.0f};
    // The hero's and the workers' width, on land tiles 10 units across.
    static constexpr float kCharacterRadius = 1.5f;

    ZoneScene() {
        engine.GetClock().SetFixedDeltaTime(kFrame);
        engine::SceneObject& managerObject = World().CreateObject("GameManager");
        GameManager& manager = managerObject.AddComponent<GameManager>();
        hero = &Sphere("Hero", kOutside, kCharacterRadius, "Player");
        gate = &hero->AddComponent<HeroGate>();
        manager.SetPlayer(gate);
        zone = &Sphere("Zone", kInside, 10.0f);
        controller = &zone->AddComponent<RecordingController>(&log);
        trigger = &zone->AddComponent<InteractionTrigger>();
        trigger->SetController(controller);
    }

    engine::World& World() { return engine.GetWorld(); }
    void Frame() { engine.Step(kFrame); }
    void Frames(int count) { support::StepFrames(engine, count); }
    // Whole frames until `seconds` have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Whole frames until at least `seconds` have passed on the game-time clock.
    void GameSeconds(float seconds) {
        const double end = engine.GetClock().GameTime() + seconds;
        while (engine.GetClock().GameTime() < end - 1e-6)
            Frame();
    }
    // The game speed as the game hands it to the engine every frame: the tweens' global time scale and
    // the game-time clock's scale.
    void SetGameSpeed(float speed) {
        engine.Tweens().SetTimeScale(speed);
        engine.GetClock().SetGameTimeScale(speed);
    }

    engine::SceneObject& Sphere(const std::string& name, const engine::Vector3& position, float radius,
                                const std::string& tag = "Untagged") {
        engine::SceneObject& object = World().CreateObject(name);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::physics::SphereVolume>().SetRadius(radius);
        return object;
    }

    // The hero walks in or out; the zone hears of it after this frame's physics step.
    void HeroEnters() {
        hero->GetTransform().SetPosition(kInside);
        Frame();
    }
    void HeroLeaves() {
        hero->GetTransform().SetPosition(kOutside);
        Frame();
    }
    InteractionState State() const { return controller->GetInteractionState(); }
    std::vector<std::string> TakeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    engine::Engine engine;
    engine::physics::PhysicsWorld& physics = engine::physics::InstallPhysics(engine);
    std::vector<std::string> log;
    engine::SceneObject* hero = nullptr;
    HeroGate* gate = nullptr;
    engine::SceneObject* zone = nullptr;
    RecordingController* controller = nullptr;
    InteractionTrigger* trigger = nullptr;
};

}  // namespace crownfield::testing
