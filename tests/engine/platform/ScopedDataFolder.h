#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFolder.h"

namespace engine::testing {

// A fresh data folder with its own settings store, made current for the test and put back afterwards.
class ScopedDataFolder {
public:
    ScopedDataFolder()
        : previousFolder_(DataFolder::Current()),
          previousStore_(SettingsStore::Current()),
          store_(std::make_unique<SettingsStore>(folder_.Path())) {
        DataFolder::SetCurrent(folder_.Path());
        SettingsStore::SetCurrent(store_.get());
    }
    ~ScopedDataFolder() {
        SettingsStore::SetCurrent(previousStore_);
        DataFolder::SetCurrent(previousFolder_);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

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
    std::filesystem::path previousFolder_;
    SettingsStore* previousStore_;
    std::unique_ptr<SettingsStore> store_;
};

}  // namespace engine::testing
