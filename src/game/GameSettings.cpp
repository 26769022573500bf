/*
 * Holds one shared settings object for the program, loaded on demand and replaceable through
 * SetInstance. Setting a null instance makes the next Instance call load again.
 */
#include "game/GameSettings.h"

#include <string>

#include "engine/platform/Log.h"

namespace crownfield {

std::shared_ptr<GameSettings> GameSettings::Instance() {
    if (!instance_)
        instance_ = Load();
    return instance_;
}

void GameSettings::SetInstance(std::shared_ptr<GameSettings> settings) {
    instance_ = std::move(settings);
}

void GameSettings::SetLoader(Loader loader) {
    // Settings already held are kept: a new loader takes effect only when Instance next has to
    // load.
    loader_ = std::move(loader);
}

std::shared_ptr<GameSettings> GameSettings::Load() {
    std::shared_ptr<GameSettings> loaded = loader_ ? loader_(RESOURCE_NAME) : nullptr;
    if (loaded)
        return loaded;
    engine::Log::Warning(std::string("[GameSettings] no settings asset '") + RESOURCE_NAME +
                         "' could be loaded; using the defaults");
    return std::make_shared<GameSettings>();
}

}  // namespace crownfield
