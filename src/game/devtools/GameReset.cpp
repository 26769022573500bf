/*
 * Erases the stored progress and reloads the first scene. The order carries the logic: savers are
 * silenced before their records are deleted, because a save still to come would write the old
 * progress back. The scene load stays last, since it ends the objects whose code may be calling.
 */
#include "game/devtools/GameReset.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "save/CheatsSaveImplementation.h"
#include "save/RecordStorage.h"
#include "save/SaveImplementation.h"

namespace crownfield {

namespace {

constexpr int kLoadingSceneIndex = 0;
// The names the two save managers keep their records under (SaveManager::SaveKey).
constexpr const char* kRecordNames[] = {"save_data", "cheats_save_data"};

template <class Manager>
void StopEverySave(engine::World& world) {
    for (Manager* manager : world.FindObjectsOfType<Manager>(true))
        manager->StopSaving();
}

void DeleteEveryRecord() {
    // Two names in two locations give four deletions; a failed one is logged and the loop goes on.
    for (const std::string name : kRecordNames)
        for (SaveLocation location : {SaveLocation::PersistentFile, SaveLocation::KeyValueStore})
            if (!RecordStorage::DeleteRecord(location, name))
                engine::Log::Error("[CheatsManager::ResetGame] " + name +
                                   " could not be deleted; it may load again");
}

}  // namespace

void ResetGame(engine::World& world) {
    engine::Log::Info("[CheatsManager::ResetGame] the game starts over");
    StopEverySave<SaveImplementation>(world);
    StopEverySave<CheatsSaveImplementation>(world);
    DeleteEveryRecord();
    // A world without a settings store skips this block and still reloads.
    if (engine::SettingsStore* settings = world.GetServices().Find<engine::SettingsStore>()) {
        settings->DeleteAll();
        if (!settings->Flush())
            engine::Log::Error("[CheatsManager::ResetGame] the emptied settings could not be written");
    }
    world.Scenes().LoadScene(kLoadingSceneIndex);
}

}  // namespace crownfield
