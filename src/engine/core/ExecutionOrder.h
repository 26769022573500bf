#pragma once

namespace engine {

// Per-class hook priorities: lower runs first; classes without one run at Default, in hierarchy order.
// Each class states its own value (Component::ExecutionOrder); a game's managers take negative ones to
// run before everything else, engine components that read what the game set take positive ones.
namespace ExecutionOrder {
constexpr int Default = 0;
}  // namespace ExecutionOrder

}  // namespace engine
