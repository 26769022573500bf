#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace crownfield {

// The game's settings asset, shared by every scene. Read through Instance(), which loads the asset named
// "GameSettings" on first use through the loader the content layer installs (content/GameSettings.json).
class GameSettings {
public:
    static constexpr const char* RESOURCE_NAME = "GameSettings";
    // Finds a settings asset by resource name; nullptr when there is none.
    using Loader = std::function<std::shared_ptr<GameSettings>(std::string_view resourceName)>;

    // The held settings, loading them when none are held. When nothing can be loaded the defaults are
    // held instead (with a warning), so callers always get settings.
    static std::shared_ptr<GameSettings> Instance();
    static void SetInstance(std::shared_ptr<GameSettings> settings);
    static void SetLoader(Loader loader);

    // Whether this build has the developer panel and cheats at all (CROWNFIELD_DEVELOPER_TOOLS): a
    // player's build has not, and nothing turns them on there.
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    static constexpr bool kDeveloperToolsBuilt = true;
#else
    static constexpr bool kDeveloperToolsBuilt = false;
#endif

    // Whether the developer panel and cheats may exist, as the asset says (content/GameSettings.json
    // keeps it false; make dev turns it on with --developer-tools). Read CheatsEnabled().
    bool enableCheats = false;
    bool CheatsEnabled() const {
        return kDeveloperToolsBuilt && enableCheats;
    }

private:
    static std::shared_ptr<GameSettings> Load();

    static inline std::shared_ptr<GameSettings> instance_;
    static inline Loader loader_;
};

}  // namespace crownfield
