#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TempFolder.h"
#include "save/ISavedEntityListener.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace crownfield::testing {

// A fresh data folder with its own settings store, made current for the test and put back afterwards.
class ScopedDataFolder {
public:
    ScopedDataFolder()
        : previousFolder_(engine::DataFolder::Current()),
          previousStore_(engine::SettingsStore::Current()),
          store_(std::make_unique<engine::SettingsStore>(folder_.Path())) {
        engine::DataFolder::SetCurrent(folder_.Path());
        engine::SettingsStore::SetCurrent(store_.get());
    }
    ~ScopedDataFolder() {
        engine::SettingsStore::SetCurrent(previousStore_);
        engine::DataFolder::SetCurrent(previousFolder_);
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }
    engine::SettingsStore& Store() { return *store_; }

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

    // Names of the files whose name starts with `prefix`.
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
    engine::TempFolder folder_;
    std::filesystem::path previousFolder_;
    engine::SettingsStore* previousStore_;
    std::unique_ptr<engine::SettingsStore> store_;
};

// A saving component with one float under its own key; it writes down what it was asked to do.
class RecordingListener : public engine::Component, public ISavedEntityListener {
public:
    RecordingListener(std::string key, float value, std::vector<std::string>* journal = nullptr)
        : key_(std::move(key)), value_(value), journal_(journal) {}

    float Value() const { return value_; }
    int LoadCount() const { return loadCount_; }
    const SavedEntityData* LastLoadedEntry() const { return lastLoaded_; }

    // A change of saved state, reported as every saving component does.
    void Change(float value) {
        value_ = value;
        SaveManager<SaveData>::SetDirty(this);
    }

    void SaveState(SavedEntityData& entry) override {
        entry.SetValue(key_, value_);
        Note("save");
    }
    void LoadSavedState(SavedEntityData& entry) override {
        value_ = entry.GetValue(key_, value_);
        lastLoaded_ = &entry;
        ++loadCount_;
        Note("load");
    }

protected:
    void Awake() override { SaveManager<SaveData>::AddListener(this); }

private:
    void Note(const std::string& what) {
        if (journal_ != nullptr)
            journal_->push_back(key_ + "." + what);
    }

    std::string key_;
    float value_;
    std::vector<std::string>* journal_;
    int loadCount_ = 0;
    const SavedEntityData* lastLoaded_ = nullptr;
};

// How many log lines are exactly `message`.
inline size_t CountExactLines(const engine::LogCapture& capture, const std::string& message) {
    const auto lines = capture.Lines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& line) { return line.message == message; }));
}

}  // namespace crownfield::testing
