#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFolder.h"

namespace engine::testing {

// A fresh data folder with its own settings store for the test, removed afterwards. Serve() makes them a
// world's data folder and settings store, as the game host does; declare it before the engine, so the
// engine's quit (which saves) still finds the folder.
class ScopedDataFolder {
public:
    ScopedDataFolder()
        : folder_(), dataFolder_(folder_.Path()), store_(std::make_unique<SettingsStore>(folder_.Path())) {}
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    // Registers the folder and the store in `world` while this lives (or until the next Serve).
    void Serve(World& world) {
        registrations_.clear();
        registrations_.push_back(world.GetServices().Provide(dataFolder_));
        registrations_.push_back(world.GetServices().Provide(*store_));
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }
    SettingsStore& Store() { return *store_; }

    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }

    // Names of the files whose name starts with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TempFolder folder_;
    DataFolder dataFolder_;
    std::unique_ptr<SettingsStore> store_;
    std::vector<ServiceRegistration> registrations_;  // last: they go first
};

}  // namespace engine::testing
