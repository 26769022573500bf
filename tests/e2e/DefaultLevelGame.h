#pragma once

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputCollector.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/UiSystem.h"
#include "idle/CurrencyIcons.h"
#include "idle/EconomyScene.h"
#include "player/PlayerController.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "tiles/WalkableTileField.h"

namespace crownfield::testing {

constexpr float kFrame = 1.0f / 60.0f;

// The game on the default level, wired as the executable wires it (input snapshot and interface first
// in each frame, physics, the navigation system stepped on the engine clock), without a window: a test plays
// it by feeding the input collector frame by frame.
class DefaultLevelGame {
public:
    DefaultLevelGame() {
        data.Serve(engine.GetWorld());
        IdleFramework::RegisterCurrencyIcons(icons);
        engine.AddFrameStartHook([this](float) {
            input.BeginFrame();
            ui.ProcessInput(input.Snapshot());
        });
        engine::physics::InstallPhysics(engine);
        engine.AddFrameStartHook([this](float) { navigation.Update(engine.GetClock().DeltaTime()); });
        LevelLoadResult loaded = LoadDefaultLevel();
        loadErrors = loaded.errors.size();
        if (!loaded.Succeeded())
            return;
        RegisterGameScenes(engine.GetWorld(), loaded.level);
        engine.GetWorld().Scenes().LoadScene(kGameSceneIndex);
        Step();
        hero = engine.GetWorld().FindObjectOfType<PlayerController>();
    }
    ~DefaultLevelGame() { engine.Shutdown(); }
    DefaultLevelGame(const DefaultLevelGame&) = delete;
    DefaultLevelGame& operator=(const DefaultLevelGame&) = delete;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

    engine::Vector3 HeroPosition() const { return hero->GetTransform().GetPosition(); }

    // A finger pressed at `point` and held `offset` pixels away from it, one frame for each step.
    void Press(engine::Vector2 point) {
        input.TouchDown(kFinger, point.x, point.y);
        Step();
    }
    void HoldAt(engine::Vector2 point) {
        input.TouchMove(kFinger, point.x, point.y);
        Step();
    }
    void Lift(engine::Vector2 point) {
        input.TouchUp(kFinger, point.x, point.y);
        Step();
    }

    static constexpr int64_t kFinger = 1;

    IdleFramework::testing::ScopedDataFolder data;
    engine::render::TextureStore textures;
    engine::ui::IconLibrary icons{textures};
    engine::Engine engine;
    engine::ServiceRegistration texturesServed = engine.GetWorld().GetServices().Provide(textures);
    engine::ServiceRegistration iconsServed = engine.GetWorld().GetServices().Provide(icons);
    engine::InputCollector input{engine.GetWorld()};
    engine::ui::UiSystem ui{engine.GetWorld()};
    engine::navigation::NavigationSystem navigation{engine.GetWorld(), WalkableTileField::SurfaceSettings(),
                                                    WalkableTileField::CrowdSettings()};
    size_t loadErrors = 0;
    PlayerController* hero = nullptr;
};

}  // namespace crownfield::testing
