// The save record's text form on large games (1,000 to 100,000 saved objects of 8 keys each): our writer
// beside the JSON library's dump of the same data and a plain copy of the finished text (the limit), our
// reader beside the library's parse, and the main-thread part of a save: collecting the states of the
// changed objects, and storing the text in the data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "save/ISavedEntityListener.h"
#include "save/RecordJson.h"
#include "save/RecordStorage.h"
#include "save/SaveImplementation.h"
#include "save/SavedEntityImplementation.h"
#include "support/ScratchFolder.h"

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

SaveData MakeRecord(int entities) {
    SaveData made;
    for (int i = 0; i < entities; ++i)
        FillEntry(made.entities.GetOrAdd(IdOf(i)), i);
    return made;
}

// Made once per size and kept for the process.
struct SizedRecord {
    SaveData record;
    std::string text;
    nlohmann::json document;  // the same record as the library's document (its default map-backed object)
};

const SizedRecord& RecordOf(int entities) {
    static std::map<int, std::unique_ptr<SizedRecord>> made;
    std::unique_ptr<SizedRecord>& slot = made[entities];
    if (!slot) {
        slot = std::make_unique<SizedRecord>();
        slot->record = MakeRecord(entities);
        slot->text = WriteRecordJson(slot->record);
        slot->document = nlohmann::json::parse(slot->text);
    }
    return *slot;
}

const SizedRecord& LargeRecord() {
    return RecordOf(kEntities);
}

void SetBytes(benchmark::State& state, const SizedRecord& sized) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sized.text.size()));
}

void BM_SaveText_OurWriter(benchmark::State& state) {
    const SizedRecord& sized = RecordOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecordJson(sized.record));
    SetBytes(state, sized);
}
BENCHMARK(BM_SaveText_OurWriter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SaveText_LibraryDump(benchmark::State& state) {
    const SizedRecord& sized = RecordOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sized.document.dump());
    SetBytes(state, sized);
}
BENCHMARK(BM_SaveText_LibraryDump)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Copying the finished text into a fresh string of its size: no writer can do better.
void BM_SaveText_CopyOfTheText(benchmark::State& state) {
    const SizedRecord& sized = RecordOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string copy(sized.text.size(), '\0');
        std::memcpy(copy.data(), sized.text.data(), sized.text.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, sized);
}
BENCHMARK(BM_SaveText_CopyOfTheText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Read_OurReader(benchmark::State& state) {
    for (auto _ : state) {
        SaveData record;
        ReadRecordJson(LargeRecord().text, record);
        benchmark::DoNotOptimize(record.entities.Size());
    }
    SetBytes(state, LargeRecord());
}
BENCHMARK(BM_Read_OurReader)->Unit(benchmark::kMillisecond);

void BM_Read_LibraryParse(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(LargeRecord().text));
    SetBytes(state, LargeRecord());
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

// `entities` saved objects with a busy saving component each, bound to their entries, in a data folder
// of their own.
class SavedScene {
public:
    explicit SavedScene(int entities) : dataFolder_(scratch_.Path()) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        served_ = engine_.GetWorld().GetServices().Provide(dataFolder_);
        engine_.GetWorld().Scenes().RegisterScene(1, "Game", [&](engine::Scene&) {
            manager_ = &engine_.GetWorld().CreateObject("SaveManager").AddComponent<CollectingSaveManager>();
            for (int i = 0; i < entities; ++i) {
                engine::SceneObject& object = engine_.GetWorld().CreateObject("Saved");
                auto& entity = object.AddComponent<SavedEntityImplementation>();
                entity.SetId(IdOf(i));
                object.AddComponent<BenchListener>(i);
                entities_.push_back(&entity);
            }
        });
        engine_.GetWorld().Scenes().LoadScene(1);
        manager_->LoadData();  // binds every entity to its entry
    }

    // Marks every `stride`-th entity changed, as the game's changes do between two saves.
    void Change(int stride) {
        for (size_t i = 0; i < entities_.size(); i += static_cast<size_t>(stride))
            entities_[i]->SetDirty(true);
    }
    // The main thread's first part of a save: the changed entities' listeners write their states.
    void Collect() { manager_->OnSaveData(manager_->SavedData()); }
    const SaveData& Record() { return manager_->SavedData(); }

private:
    bench::ScratchFolder scratch_;
    engine::DataFolder dataFolder_;
    engine::Engine engine_;
    engine::ServiceRegistration served_;
    CollectingSaveManager* manager_ = nullptr;
    std::vector<SavedEntityImplementation*> entities_;
};

// Collecting 1,000 changed objects out of 10,000.
void BM_CollectDirtyEntities(benchmark::State& state) {
    SavedScene scene(kEntities);
    for (auto _ : state) {
        scene.Change(kEntities / kDirtyEntities);
        scene.Collect();
    }
    state.SetItemsProcessed(state.iterations() * kDirtyEntities);
}
BENCHMARK(BM_CollectDirtyEntities)->Unit(benchmark::kMicrosecond);

// What a save of a game of `entities` saved objects, all of them changed, costs the main thread: the
// collection, and storing the finished text as the file (written beside, synced, renamed). The text
// conversion between the two runs on a thread of its own and is left out. The counters split the time
// between the two parts (milliseconds of wall time per save); the sync waits for the disk.
void BM_SaveMainThreadShare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int entities = static_cast<int>(state.range(0));
    SavedScene scene(entities);
    const std::string text = WriteRecordJson(scene.Record());
    Clock::duration collecting{};
    Clock::duration storing{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        scene.Change(1);
        scene.Collect();
        const Clock::time_point collected = Clock::now();
        if (!RecordStorage::WriteText(SaveLocation::PersistentFile, "save_data", text)) {
            state.SkipWithError("the record could not be stored");
            return;
        }
        collecting += collected - start;
        storing += Clock::now() - collected;
    }
    const auto perSave = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["collect_ms"] = perSave(collecting);
    state.counters["store_ms"] = perSave(storing);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SaveMainThreadShare)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace crownfield
