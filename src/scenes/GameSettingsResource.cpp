/*
 * Installs the loader that turns a named JSON resource into a GameSettings object. A document that
 * is absent or not an object is logged and gives null; otherwise the settings start from their
 * defaults and take over what the document holds.
 */
#include "scenes/GameSettingsResource.h"

#include <memory>
#include <string>

#include "content/Resources.h"
#include "engine/platform/Log.h"
#include "game/GameSettings.h"

namespace crownfield {

void InstallGameSettingsLoader() {
    GameSettings::SetLoader([](std::string_view name) -> std::shared_ptr<GameSettings> {
        const JsonResource resource = Resources::LoadJson(name);
        if (!resource.document || !resource.document->is_object()) {
            engine::Log::Warning(
                "[GameSettings] " + std::string(name) + ": " +
                (resource.error.empty() ? std::string("not a JSON object") : resource.error));
            return nullptr;
        }
        auto settings = std::make_shared<GameSettings>();
        const auto cheats = resource.document->find("enableCheats");
        // A missing key, or a value such as 1 that is not a JSON boolean, leaves the default in
        // place without a warning.
        if (cheats != resource.document->end() && cheats->is_boolean())
            settings->enableCheats = cheats->get<bool>();
        // This only warns; the flag stays true in the returned settings.
        if (settings->enableCheats && !GameSettings::kDeveloperToolsBuilt)
            engine::Log::Warning("[GameSettings] " + std::string(name) +
                                 ": enableCheats is ignored: this build has no developer tools");
        return settings;
    });
}

}  // namespace crownfield
