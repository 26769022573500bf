#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/ScopedDataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "save/ISavedEntityListener.h"
#include "save/SaveData.h"
#include "save/SaveLocation.h"
#include "save/SaveManager.h"

namespace crownfield {

// Found next to the enum, where the test listing looks for it; every test file that prints a location
// must see it, or the files disagree on how a location prints.
inline void PrintTo(SaveLocation location, std::ostream* out) {
    *out << (location == SaveLocation::KeyValueStore ? "KeyValueStore" : "PersistentFile");
}

}  // namespace crownfield

namespace crownfield::testing {

using ScopedDataFolder = engine::testing::ScopedDataFolder;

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
