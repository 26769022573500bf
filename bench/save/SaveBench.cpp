// The save record's text form on a large game (10,000 saved objects of 8 keys each), our writer and reader
// beside the JSON library's own document dump and parse, and the main-thread part of a save: collecting
// the states of 1,000 changed objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "save/ISavedEntityListener.h"
#include "save/RecordJson.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"

namespace crownfield {
namespace {

constexpr int kEntities = 10000;
constexpr int kDirtyEntities = 1000;
constexpr const char* kKeys[] = {"money_amount",  "money_level", "storage_amount", "build_paid", "captured",
                                 "current_state", "xp",          "unlocked"};

std::string IdOf(int index) {
    char id[40];
    std::snprintf(id, sizeof(id), "%08x-%04x-4%03x-8%03x-%012x", index * 2654435761u, index & 0xffff,
                  index % 4096, (index * 7) % 4096, index * 40503u);
    return id;
}

// What a running game writes: floats with fractions, whole floats, ints and flags.
void FillEntry(SavedEntityData& entry, int index) {
    entry.SetValue(kKeys[0], 1234.5f + static_cast<float>(index) * 0.37f);
    entry.SetValue(kKeys[1], index % 50);
    entry.SetValue(kKeys[2], static_cast<float>(index % 300));
    entry.SetValue(kKeys[3], 0.1f * static_cast<float>(index % 97));
    entry.SetValue(kKeys[4], index % 3 == 0);
    entry.SetValue(kKeys[5], index % 4);
    entry.SetValue(kKeys[6], 3e9f / static_cast<float>(index + 1));
    entry.SetValue(kKeys[7], index % 2 == 1);
}

const SaveData& LargeRecord() {
    static const SaveData record = [] {
        SaveData made;
        for (int i = 0; i < kEntities; ++i)
            FillEntry(made.entities.GetOrAdd(IdOf(i)), i);
        return made;
    }();
    return record;
}

const std::string& LargeRecordText() {
    static const std::string text = WriteRecordJson(LargeRecord());
    return text;
}

// The same record as the library's document (its default map-backed object).
const nlohmann::json& LargeRecordDocument() {
    static const nlohmann::json document = nlohmann::json::parse(LargeRecordText());
    return document;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LargeRecordText().size()));
}

void BM_Write_OurWriter(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecordJson(LargeRecord()));
    SetBytes(state);
}
BENCHMARK(BM_Write_OurWriter)->Unit(benchmark::kMillisecond);

void BM_Write_LibraryDump(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LargeRecordDocument().dump());
    SetBytes(state);
}
BENCHMARK(BM_Write_LibraryDump)->Unit(benchmark::kMillisecond);

void BM_Read_OurReader(benchmark::State& state) {
    for (auto _ : state) {
        SaveData record;
        ReadRecordJson(LargeRecordText(), record);
        benchmark::DoNotOptimize(record.entities.Size());
    }
    SetBytes(state);
}
BENCHMARK(BM_Read_OurReader)->Unit(benchmark::kMillisecond);

void BM_Read_LibraryParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(LargeRecordText()));
    SetBytes(state);
}
BENCHMARK(BM_Read_LibraryParse)->Unit(benchmark::kMillisecond);

// A saving component with the eight keys of a busy object.
class BenchListener : public engine::Component, public ISavedEntityListener {
public:
    explicit BenchListener(int index) : index_(index) {}
    void SaveState(SavedEntityData& entry) override { FillEntry(entry, index_++); }
    void LoadSavedState(SavedEntityData&) override {}

protected:
    void Awake() override { SaveManager<SaveData>::AddListener(this); }

private:
    int index_;
};

class CollectingSaveManager : public SaveImplementation {
public:
    using SaveImplementation::OnSaveData;
};

void BM_CollectDirtyEntities(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    engine::Engine engine;
    CollectingSaveManager* manager = nullptr;
    std::vector<SavedEntityImplementation*> entities;
    engine.GetWorld().Scenes().RegisterScene(1, "Game", [&](engine::Scene&) {
        manager = &engine.GetWorld().CreateObject("SaveManager").AddComponent<CollectingSaveManager>();
        for (int i = 0; i < kEntities; ++i) {
            engine::SceneObject& object = engine.GetWorld().CreateObject("Saved");
            auto& entity = object.AddComponent<SavedEntityImplementation>();
            entity.SetId(IdOf(i));
            object.AddComponent<BenchListener>(i);
            entities.push_back(&entity);
        }
    });
    engine.GetWorld().Scenes().LoadScene(1);
    manager->LoadData();  // binds every entity to its entry

    for (auto _ : state) {
        for (int i = 0; i < kEntities; i += kEntities / kDirtyEntities)
            entities[static_cast<size_t>(i)]->SetDirty(true);
        manager->OnSaveData(manager->SavedData());
    }
    state.SetItemsProcessed(state.iterations() * kDirtyEntities);
}
BENCHMARK(BM_CollectDirtyEntities)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace crownfield
