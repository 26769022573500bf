#pragma once

namespace engine {

// Per-class hook priorities: lower runs first; classes without one run at Default, in hierarchy order.
namespace ExecutionOrder {
constexpr int IdleManager = -1000;
constexpr int GameManager = -900;
constexpr int SaveManager = -800;
constexpr int BattleManager = -700;
constexpr int Singleton = -600;
constexpr int Default = 0;
}  // namespace ExecutionOrder

}  // namespace engine
