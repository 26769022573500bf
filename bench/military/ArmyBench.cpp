#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/LevelBuildContext.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "military/DamageableCharacter.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierController.h"
#include "military/army/SoldierPrefab.h"

namespace {

using crownfield::FormationController;
using crownfield::SoldierController;
using crownfield::SoldierPrefab;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTileSize = 10.0f;
constexpr float kSpacing = 2.0f;
// Between the two front rows: inside a soldier's sensor, so the armies engage at once.
constexpr float kGap = 3.0f;
// Nobody falls during a measurement: the fighting stays what it was.
constexpr int kHealth = 1000000;

engine::navigation::NavigationCrowdSettings CrowdFor(int agents) {
    engine::navigation::NavigationCrowdSettings settings;
    settings.maxAgents = std::max(settings.maxAgents, agents);
    return settings;
}

// Two armies of the game's soldiers, half the count each, in square formations facing each other across
// a gap on a field of land tiles that holds them, with physics, navigation and the battle manager as the
// game has them.
class TwoArmies {
public:
    explicit TwoArmies(int soldiers) : navigation_(engine_.GetWorld(), {}, CrowdFor(soldiers)) {
        engine::physics::InstallPhysics(engine_);
        engine_.AddFrameStartHook([this](float) { navigation_.Update(engine_.GetClock().DeltaTime()); });
        const int perSide = soldiers / 2;
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perSide))));
        const int rows = (perSide + columns - 1) / columns;
        const float depth = kSpacing * static_cast<float>(rows - 1);
        const int tiles = static_cast<int>(std::ceil((depth * 2.0f + kGap + 20.0f) / kTileSize));
        for (int z = 0; z < tiles; ++z)
            for (int x = 0; x < tiles; ++x)
                navigation_.Surface().AddTile(x, z);
        const float middle = static_cast<float>(tiles) * kTileSize * 0.5f;
        engine_.GetWorld().CreateObject("Battle Manager").AddComponent<crownfield::BattleManager>();
        prefab_.animation = SoldierPrefab::Animation();
        prefab_.health = kHealth;
        Army(perSide, {middle, 0.0f, middle - (kGap + depth) * 0.5f}, true);
        Army(perSide, {middle, 0.0f, middle + (kGap + depth) * 0.5f}, false);
        for (int i = 0; i < 180; ++i)
            Frame();
    }

    void Frame() { engine_.Step(kFrame); }

    size_t Fighting() const {
        return static_cast<size_t>(
            std::count_if(soldiers_.begin(), soldiers_.end(), [](const SoldierController* s) {
                return dynamic_cast<const crownfield::SoldierAttackState*>(
                           s->GetStateMachine()->CurrentState()) != nullptr;
            }));
    }

private:
    void Army(int count, engine::Vector3 at, bool friendly) {
        engine::SceneObject& object =
            engine_.GetWorld().CreateObject(friendly ? "Player's army" : "Enemy army");
        object.GetTransform().SetPosition(at);
        auto& formation = object.AddComponent<FormationController>();
        formation.distance = kSpacing;
        formation.SetContent(&object);
        crownfield::LevelBuildContext context(engine_.GetWorld());
        for (int i = 0; i < count; ++i) {
            SoldierController& soldier = prefab_.Build(context, &object);
            soldier.GetObject().GetComponent<crownfield::DamageableCharacter>()->SetIsFriendly(friendly);
            soldier.Move(FormationController::Slot(at, kSpacing, i, count));
            formation.AddSoldier(soldier);
            soldiers_.push_back(&soldier);
        }
    }

    engine::Engine engine_;
    engine::navigation::NavigationSystem navigation_;
    SoldierPrefab prefab_;
    std::vector<SoldierController*> soldiers_;
};

// Milliseconds per frame of two armies locked in battle (every soldier of both sides, half each side):
// sensors, targets, states, walking to the enemy and swinging, the formations, the health bars.
void BM_ArmiesFighting(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    TwoArmies armies(static_cast<int>(state.range(0)));
    for (auto _ : state)
        armies.Frame();
    state.counters["fighting"] = static_cast<double>(armies.Fighting());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArmiesFighting)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
