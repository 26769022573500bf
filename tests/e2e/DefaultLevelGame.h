#pragma once

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/GameHost.h"
#include "engine/math/Vector2.h"
#include "engine/platform/TempFolder.h"
#include "player/PlayerController.h"

namespace crownfield::testing {

constexpr float kFrame = GameHost::kFrameTime;

// The game on the default level as the game host builds it, headless, started in the game scene, with a
// data folder of the test's own (or the options' folder, for a game that a second one restarts): a test
// plays it by feeding the input collector frame by frame.
class DefaultLevelGame {
public:
    explicit DefaultLevelGame(GameHostOptions options = {}) : host_(Start(folder_, std::move(options))) {
        Step();
        hero = World().FindObjectOfType<PlayerController>();
    }
    DefaultLevelGame(const DefaultLevelGame&) = delete;
    DefaultLevelGame& operator=(const DefaultLevelGame&) = delete;

    void Step(int frames = 1) { host_->StepFrames(frames); }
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

    GameHost& Host() { return *host_; }
    engine::World& World() { return host_->World(); }

    static constexpr int64_t kFinger = 1;

private:
    engine::TempFolder folder_;  // outlives the host, which saves into it when it goes
    std::unique_ptr<GameHost> host_;

    static std::unique_ptr<GameHost> Start(const engine::TempFolder& folder, GameHostOptions options) {
        if (options.dataFolder.empty())
            options.dataFolder = folder.Path();
        options.start = StartScene::Game;
        options.presentation = Presentation::Headless;
        GameHost::CreateResult created = GameHost::Create(options);
        if (!created.host)
            throw std::runtime_error("the default level game did not start: " + created.message);
        return std::move(created.host);
    }

public:
    engine::Engine& engine = host_->Engine();
    engine::InputCollector& input = host_->Input();
    engine::ui::UiSystem& ui = host_->Interface();
    engine::navigation::NavigationSystem& navigation = host_->Navigation();
    PlayerController* hero = nullptr;
};

}  // namespace crownfield::testing
