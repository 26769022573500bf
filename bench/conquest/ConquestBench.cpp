#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputCollector.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/GameManager.h"
#include "idle/IdleManager.h"
#include "military/DamageableCharacter.h"
#include "military/StyleController.h"
#include "military/army/BarrackController.h"
#include "military/army/BattleManager.h"
#include "military/conquest/FlagCaptureController.h"
#include "military/conquest/FlagController.h"
#include "military/conquest/KingdomController.h"
#include "player/PlayerController.h"
#include "support/BenchGame.h"
#include "tiles/TileController.h"

namespace {

using crownfield::KingdomController;
using crownfield::StyleController;

constexpr float kFrame = 1.0f / 60.0f;
// The styled objects stand within this distance of the flag: the colour spreads over five rings.
constexpr float kKingdomRadius = 40.0f;
// Health no blow of a measured fight uses up: the fighting stays what it was.
constexpr int kEndless = 1000000;

std::shared_ptr<crownfield::StyleData> Style(engine::Color main) {
    auto style = std::make_shared<crownfield::StyleData>();
    style->mainColor = main;
    style->secondaryColor = main;
    style->grassColor = main;
    return style;
}

// A kingdom whose flag stands at the origin with `count` styled objects scattered evenly over a disc
// around it, each a banner with a main and a secondary part, and the game manager's main style to paint
// them in.
class StyledKingdom {
public:
    explicit StyledKingdom(int count) {
        engine::World& world = engine_.GetWorld();
        world.CreateObject("Game Manager")
            .AddComponent<crownfield::GameManager>()
            .SetMainStyle(Style({0.2f, 0.4f, 0.9f, 1.0f}));
        engine::SceneObject& flag = world.CreateObject("Flag");
        kingdom_ = &world.CreateObject("Kingdom").AddComponent<KingdomController>();
        kingdom_->SetFlag(&flag.AddComponent<crownfield::FlagController>());
        const auto kingdomStyle = Style({0.8f, 0.1f, 0.1f, 1.0f});
        const auto mesh = engine::render::MeshLibrary::Shared().Box();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < count; ++i) {
            // Even over the disc's area: the radius grows with the square root.
            const float radius = kKingdomRadius * std::sqrt(unit(random));
            const float angle = 6.2831853f * unit(random);
            engine::SceneObject& banner = world.CreateObject("Banner");
            banner.GetTransform().SetPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
            auto& cloth = banner.AddComponent<engine::render::MeshRenderer>(
                mesh, engine::render::Material::Create(std::string(StyleController::MAIN_COLOR_MATERIAL)));
            auto& trim = world.CreateObject("Trim", &banner)
                             .AddComponent<engine::render::MeshRenderer>(
                                 mesh, engine::render::Material::Create(
                                           std::string(StyleController::SECONDARY_COLOR_MATERIAL)));
            auto& styled = banner.AddComponent<StyleController>();
            styled.SetStyleData(kingdomStyle);
            styled.SetMainColorRenderers({&cloth});
            styled.SetSecondaryColorRenderers({&trim});
            styled.Apply(kingdomStyle);
            styled_.push_back(&styled);
        }
        engine_.Step(kFrame);
    }

    // The frames from a capture until the last ring has started its blend and every blend has ended.
    static int FramesPerCapture() {
        const int rings = static_cast<int>(std::ceil((kKingdomRadius - KingdomController::FIRST_RING_RADIUS) /
                                                     KingdomController::RING_WIDTH)) +
                          2;
        return static_cast<int>(
            std::ceil((rings * KingdomController::RING_SECONDS + KingdomController::BLEND_SECONDS) / kFrame));
    }

    // Lists every object again, as a fresh kingdom would, and captures it.
    void Capture() {
        for (StyleController* styled : styled_) {
            styled->SetCaptured(false);
            kingdom_->AddPaintOnCapture(*styled);
        }
        kingdom_->Capture();
    }
    void Frame() { engine_.Step(kFrame); }

private:
    engine::Engine engine_;
    KingdomController* kingdom_ = nullptr;
    std::vector<StyleController*> styled_;
};

// Milliseconds per frame while a captured kingdom of `count` styled objects is repainted: the rings that
// start the blends every 0.3 s and the colour blends running on every object's parts. Each capture is
// followed through to the end of its last blend, and the frames are averaged over it.
void BM_KingdomRepaintFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    StyledKingdom kingdom(static_cast<int>(state.range(0)));
    const int frames = StyledKingdom::FramesPerCapture();
    int frame = 0;
    for (auto _ : state) {
        if (frame == 0)
            kingdom.Capture();
        kingdom.Frame();
        frame = (frame + 1) % frames;
    }
    state.counters["frames/capture"] = frames;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KingdomRepaintFrame)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The default level's red kingdom under attack: five recruits from the barrack, the land opened, the hero
// walked into the flag's capture zone with a finger on the joystick as a player does, and held there:
// the capture never ends and nobody falls, so the fight stays what it was while it is measured.
class CaptureUnderWay {
public:
    static constexpr int64_t kFinger = 1;

    CaptureUnderWay() {
        crownfield::GameHostOptions options;
        options.start = crownfield::StartScene::Game;
        host_ = crownfield::bench::StartGame(folder_, options, error);
        if (!host_)
            return;
        engine::World& world = host_->World();
        host_->StepFrames(2);
        IdleFramework::IdleManager::Instance()->MainCurrency()->SetAmount(1000.0f);
        auto* barrack = world.FindObjectOfType<crownfield::BarrackController>();
        for (int i = 0; i < 5; ++i)
            barrack->Recruit();
        for (crownfield::TileController* tile : world.FindObjectsOfType<crownfield::TileController>(true))
            if (tile->GetId() == "e5")
                tile->Unlock();
        host_->StepFrames(60);
        const engine::SceneObject* east = world.FindObjectByName("Kingdom kingdom_east");
        kingdom_ = east != nullptr ? east->GetComponent<KingdomController>() : nullptr;
        if (kingdom_ == nullptr || kingdom_->Flag() == nullptr) {
            error = "no red kingdom on the default level";
            return;
        }
        zone_ = kingdom_->Flag()->GetObject().GetComponentInChildren<crownfield::FlagCaptureController>();
        zone_->duration = 1.0e9f;
        hero_ = world.FindObjectOfType<crownfield::PlayerController>();
        for (crownfield::DamageableCharacter* fighter :
             world.FindObjectsOfType<crownfield::DamageableCharacter>(true)) {
            fighter->SetHealth(kEndless);
            fighter->ResetHealth();
        }
        WalkIntoTheZone();
        for (int i = 0; i < 300 && !Fighting(); ++i)
            host_->Step();
        if (!zone_->IsInteracting() || !Fighting())
            error = "the capture and the fight did not start";
    }

    bool Ready() const { return host_ != nullptr && error.empty(); }
    void Frame() { host_->Step(); }
    bool Fighting() const {
        const crownfield::BattleManager* battle = crownfield::BattleManager::In(host_->World());
        return battle != nullptr && battle->HasAttackers();
    }

    std::string error;

private:
    void WalkIntoTheZone() {
        constexpr engine::Vector2 kTouch{640.0f, 300.0f};
        engine::InputCollector& input = host_->Input();
        input.TouchDown(kFinger, kTouch.x, kTouch.y);
        host_->Step();
        for (int i = 0; i < 20 * 60 && !zone_->IsInteracting(); ++i) {
            engine::Vector3 way = zone_->GetTransform().GetPosition() - hero_->GetTransform().GetPosition();
            way.y = 0.0f;
            const engine::Vector2 drag = kTouch + engine::Vector2{way.x, way.z}.Normalized() * 60.0f;
            input.TouchMove(kFinger, drag.x, drag.y);
            host_->Step();
        }
        input.TouchUp(kFinger, kTouch.x, kTouch.y);
        host_->Step();
    }

    crownfield::bench::ScratchFolder folder_;
    std::unique_ptr<crownfield::GameHost> host_;
    KingdomController* kingdom_ = nullptr;
    crownfield::FlagCaptureController* zone_ = nullptr;
    crownfield::PlayerController* hero_ = nullptr;
};

// Milliseconds per frame of the whole game on the default level while the hero stands at the red flag:
// the capture timer and its hint circle, the six defenders and five recruits fighting around the hero,
// the battle manager, physics, navigation and the interface.
void BM_DefaultLevelCaptureFrame(benchmark::State& state) {
    CaptureUnderWay capture;
    if (!capture.Ready()) {
        state.SkipWithError(capture.error.c_str());
        return;
    }
    for (auto _ : state)
        capture.Frame();
    state.counters["fighting"] = capture.Fighting() ? 1.0 : 0.0;
}
BENCHMARK(BM_DefaultLevelCaptureFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
