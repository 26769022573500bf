#pragma once

namespace engine {
class World;
}

namespace crownfield {

// Starts the game over as on a first launch, leaving nothing of the old progress to resume:
// 1. every save manager of `world` (the game's record and the developer panel's) stops saving: a
//    conversion under way is waited for, a queued store is dropped, and no closing save follows;
// 2. both records are deleted where either could live, the data folder's file with its backup
//    generation and the settings store's value;
// 3. every key of the settings store is deleted (tutorial step, haptics, first launch) and the store is
//    written at once;
// 4. the loading scene (build index 0) replaces every loaded scene, at once: the caller's own objects are
//    gone when this returns, so it must touch none of them afterwards.
// A step that fails is logged and the next one still runs.
void ResetGame(engine::World& world);

}  // namespace crownfield
