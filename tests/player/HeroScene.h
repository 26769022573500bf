#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputCollector.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/physics/SphereVolume.h"
#include "engine/ui/UiSystem.h"
#include "idle/EconomyScene.h"
#include "military/DamageableCharacter.h"
#include "player/CharacterMotions.h"
#include "player/CharacterMovement.h"
#include "player/PlayerController.h"
#include "player/TouchJoystick.h"

namespace crownfield::testing {

constexpr float kFrame = IdleFramework::testing::kFrame;

// A scene with the economy (money), the physics world, the input snapshot fed frame by frame, and a hero
// assembled as the game assembles it: joystick, mover, movement, health and controller on one object
// tagged "Player" with its volume, and the animated body as a child. Nothing is created until Start().
class HeroScene {
public:
    explicit HeroScene(float startingMoney = 0.0f)
        : economy(startingMoney), inputServed(World().GetServices().Provide(input.Snapshot())) {
        engine::physics::InstallPhysics(Engine());
        Engine().AddFrameStartHook([this](float) {
            input.BeginFrame();
            if (ui)
                ui->ProcessInput(input.Snapshot());
        });
        BuildHero();
    }

    engine::Engine& Engine() { return economy.Engine(); }
    engine::World& World() { return economy.World(); }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return economy.Object(name, parent);
    }
    // An interface with its event system, so presses can land on elements.
    engine::ui::UiSystem& Interface() {
        if (!ui)
            ui.emplace(World());
        return *ui;
    }

    void Start() { economy.Start(); }
    void Step(int frames = 1) { economy.Step(frames); }
    // Whole frames until at least `seconds` of real time have passed.
    void StepSeconds(float seconds) {
        const double end = Engine().GetClock().RealtimeSinceStartup() + seconds;
        while (Engine().GetClock().RealtimeSinceStartup() < end - 1e-6)
            Step();
    }

    // A mouse press at `point`, held at `to` for the next frames (one frame each).
    void Press(engine::Vector2 point) {
        input.PointerDown(point.x, point.y);
        Step();
    }
    void DragTo(engine::Vector2 point) {
        input.PointerMove(point.x, point.y);
        Step();
    }
    void Release(engine::Vector2 point) {
        input.PointerUp(point.x, point.y);
        Step();
    }

    engine::Vector3 HeroPosition() const { return hero->GetTransform().GetPosition(); }
    // One physics step a frame, so a mover's velocity is exactly its speed.
    void OnePhysicsStepAFrame() { Engine().GetClock().SetFixedDeltaTime(kFrame); }
    // Drags the finger far right of where it went down and holds it, with output that follows at once.
    void HoldFullRight() {
        joystick->smoothing = 0.0001f;
        Press(kDragStart);
        DragTo(kDragStart + engine::Vector2{joystick->radius * 2.0f, 0.0f});
    }

    static constexpr engine::Vector2 kDragStart{640.0f, 360.0f};
    // The hero's width as the game builds it, on land tiles 10 units across.
    static constexpr float kRadius = 1.5f;

    // Declared before the economy, which owns the engine whose hooks use it.
    engine::InputCollector input;
    IdleFramework::testing::EconomyScene economy;
    engine::ServiceRegistration inputServed;
    std::optional<engine::ui::UiSystem> ui;

    engine::SceneObject* hero = nullptr;
    engine::SceneObject* body = nullptr;
    TouchJoystick* joystick = nullptr;
    engine::physics::CharacterMover* mover = nullptr;
    CharacterMovement* movement = nullptr;
    DamageableCharacter* health = nullptr;
    PlayerController* player = nullptr;
    engine::animation::Animator* animator = nullptr;

private:
    void BuildHero() {
        hero = &Object("Hero");
        hero->SetTag("Player");
        hero->AddComponent<engine::physics::SphereVolume>().SetRadius(kRadius);
        joystick = &hero->AddComponent<TouchJoystick>();
        mover = &hero->AddComponent<engine::physics::CharacterMover>();
        mover->SetRadius(kRadius);
        movement = &hero->AddComponent<CharacterMovement>();
        health = &hero->AddComponent<DamageableCharacter>();
        health->SetHealth(3);
        player = &hero->AddComponent<PlayerController>();
        body = &Object("Character", hero);
        animator = &body->AddComponent<engine::animation::Animator>(engine::animation::LoadAnimatorController(
            CROWNFIELD_CONTENT_DIR "/animation/hero.json", CharacterMotions()));
        movement->SetCharacter(body);
        player->SetCharacter(body);
        player->SetAnimator(animator);
    }
};

}  // namespace crownfield::testing
