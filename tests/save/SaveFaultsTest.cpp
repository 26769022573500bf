/*
 * Checks that a save record survives disk errors, unreadable text and loads that lose data, and
 * that its backup is used and deleted at the right times. Tests that load put text on disk before
 * building the scene, because the scene's first frame reads it. A change to the hero's gold then
 * travels through the auto-save cycle back to the record, and the tests compare stored text, log
 * lines and the names of files in the data folder. Disk errors come from scoped hooks on the
 * atomic write, which act only while the hook object lives.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "SaveSceneFixture.h"
#include "engine/platform/AtomicFile.h"

namespace crownfield {
namespace {

using testing::CountExactLines;
using testing::RecordingListener;

// Stored text is compared character for character, so these constants follow the writer's exact
// form: no spaces, and 40.0 rather than 40.
constexpr const char* kGold40 = R"({"entities":{"hero":{"data":{"gold":40.0}}}})";
constexpr const char* kGold7 = R"({"entities":{"hero":{"data":{"gold":7.0}}}})";

// The scene of a saved hero with its gold, loaded from whatever the test stored.
class SaveFaults : public testing::SaveSceneTest {
protected:
    // Call Store before this: the closing Step runs the first frame, in which the record is
    // loaded. sceneGold is what the hero holds when no record supplies a value, so a test can tell
    // the scene's gold from loaded gold.
    void BuildHeroScene(SaveLocation location = SaveLocation::PersistentFile, float sceneGold = 1.0f) {
        LoadScene([&] {
            manager_ = &AddSaveManager(location);
            SavedEntityImplementation& hero = AddEntity("Hero", "hero");
            gold_ = &hero.GetObject().AddComponent<RecordingListener>("gold", sceneGold);
        });
        Step();
    }

    // Files of the data folder that a write left behind.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> left;
        for (const std::string& name : folder_.FilesStartingWith("save_data")) {
            if (name.ends_with(".tmp"))
                left.push_back(name);
        }
        return left;
    }

    // Both point into the loaded scene, which owns the objects, and stay null until BuildHeroScene
    // has run.
    SaveImplementation* manager_ = nullptr;
    RecordingListener* gold_ = nullptr;
};

struct FaultCase {
    const char* name;
    // The error a step fails with while the fault lasts (0: the step works).
    std::function<int(engine::FileStep)> fail;
    // Limits the bytes of a single write so that one record takes several writes; only ShortWrite
    // sets it.
    std::size_t maxBytesPerWrite = 0;
};

// Googletest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// The leading :: is needed to reach googletest, since inside crownfield a plain testing means
// crownfield::testing.
class SaveUnderFaults : public SaveFaults, public ::testing::WithParamInterface<FaultCase> {};

// While the disk misbehaves, the record on disk stays the last one written, the failure is logged once
// (not once per try or per cycle), nothing is left behind, and the first save after the fault clears
// writes the changes made meanwhile.
TEST_P(SaveUnderFaults, TheLastRecordStaysTheFailureIsLoggedOnceAndSavingResumes) {
    Store(SaveLocation::PersistentFile, kGold40);
    BuildHeroScene();
    bool faulty = true;
    // Installed after the scene is built, so the load itself meets no fault. The hook reads faulty
    // by reference: clearing the flag ends the errors while the hooks stay installed, so in
    // ShortWrite the 8-byte limit still holds for the save that must succeed.
    engine::ScopedAtomicWriteHooks faults(
        {.failStep = [&](engine::FileStep step,
                         const std::filesystem::path&) { return faulty ? GetParam().fail(step) : 0; },
         .maxBytesPerWrite = GetParam().maxBytesPerWrite});

    // This one change has to last through all four failed cycles, as nothing changes the gold
    // again before the recovery save.
    gold_->Change(7.0f);
    for (int cycle = 0; cycle < 4; ++cycle)
        RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), kGold40);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "[SaveManager::SaveData] failed to write save_data: "));
    // Only lines equal to the success message count; the error line starts with the same prefix
    // but does not match.
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::SaveData] save_data"), 0u);
    // Comparing with an empty list, instead of asking empty(), makes a failure print the names
    // left behind.
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});

    faulty = false;
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), kGold7);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "save_data written again after "));
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::SaveData] save_data"), 1u);
    EXPECT_FALSE(manager_->IsDirty());
    EXPECT_TRUE(TemporaryFiles().empty());
}

int Only(engine::FileStep step, engine::FileStep failing, int error) {
    return step == failing ? error : 0;
}

// The last argument names each instance after its case, so case names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveUnderFaults,
    ::testing::Values(
        FaultCase{"NoSpace", [](engine::FileStep s) { return Only(s, engine::FileStep::Write, ENOSPC); }},
        FaultCase{"InputOutputError",
                  [](engine::FileStep s) { return Only(s, engine::FileStep::Write, EIO); }},
        // The first bytes go through, then the disk is full.
        FaultCase{"ShortWrite",
                  [count = std::make_shared<int>(0)](engine::FileStep s) {
                      // Only write steps advance the counter: odd ones pass, even ones fail. The
                      // 43 characters of kGold7 need six writes of at most 8, so the second one
                      // fails with the text incomplete. The shared pointer keeps a single count
                      // across copies of the std::function, which a count held by value would not.
                      return s == engine::FileStep::Write && ++*count % 2 == 0 ? ENOSPC : 0;
                  },
                  8},
        FaultCase{"FailingSync", [](engine::FileStep s) { return Only(s, engine::FileStep::Sync, EIO); }},
        FaultCase{"FailingRename", [](engine::FileStep s) { return Only(s, engine::FileStep::Rename, EIO); }},
        FaultCase{"ReadOnlyFolder",
                  [](engine::FileStep s) {
                      return s == engine::FileStep::Create || s == engine::FileStep::Link ? EROFS : 0;
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

class SaveFaultsAtLocation : public SaveFaults, public ::testing::WithParamInterface<SaveLocation> {};

// When an unreadable record cannot be kept aside, every later save would destroy it: saving stays off.
TEST_P(SaveFaultsAtLocation, AnUnreadableRecordThatCannotBeKeptAsideSwitchesSavingOff) {
    // Four braces open and one closes, so the text cannot be parsed although the gold value stands
    // in it.
    const std::string damaged = "{\"entities\":{\"hero\":{\"data\":{\"gold\":40.0}";
    Store(GetParam(), damaged);
    {
        // The hooks cover only the load. By the time of the later saves the disk works again, so
        // an unchanged record shows that the manager itself stopped saving, not that a write
        // failed.
        engine::ScopedAtomicWriteHooks readOnly(
            {.failStep = [](engine::FileStep step, const std::filesystem::path&) {
                return step == engine::FileStep::Rename || step == engine::FileStep::Create ? EACCES : 0;
            }});
        BuildHeroScene(GetParam(), 3.0f);
    }
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "could not be kept aside; saving is off for this session"));
    // 3 is the scene's value; 40 would mean that part of the damaged text had been used.
    EXPECT_EQ(gold_->Value(), 3.0f);

    gold_->Change(4.0f);
    RunAutoSaveCycle(*manager_);
    engine_->Shutdown();  // the save at quit is off too
    EXPECT_EQ(Stored(GetParam()), damaged);
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::SaveData] save_data"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Locations, SaveFaultsAtLocation,
                         ::testing::Values(SaveLocation::KeyValueStore, SaveLocation::PersistentFile),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// Each record is well-formed JSON whose names or value types do not fit what the loader expects,
// unlike the cut-off texts of the other tests.
struct LossyCase {
    const char* name;
    const char* record;
};

void PrintTo(const LossyCase& c, std::ostream* out) {
    *out << c.name;
}

class LossyLoad : public SaveFaults, public ::testing::WithParamInterface<LossyCase> {};

// A record that reads but loses something on the way in would be overwritten without it by the next
// save: the file as loaded is kept aside first, once.
TEST_P(LossyLoad, KeepsTheRecordAsLoadedAsideBeforeAnySaveReplacesIt) {
    Store(SaveLocation::PersistentFile, GetParam().record);
    BuildHeroScene();
    const std::vector<std::string> kept = folder_.FilesStartingWith("save_data.json.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder_.ReadFile(kept[0]), GetParam().record);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "is kept as " + (folder_.Path() / kept[0]).string()));

    gold_->Change(7.0f);
    RunAutoSaveCycle(*manager_);
    // Nothing has changed since the first save; this cycle is here to show that no second copy
    // appears.
    RunAutoSaveCycle(*manager_);
    // All the records end as this same text, so whatever did not fit, such as "version":2, now
    // survives only in the kept copy.
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), kGold7);
    EXPECT_EQ(folder_.FilesStartingWith("save_data.json.damaged-"), kept);
    EXPECT_EQ(folder_.ReadFile(kept[0]), GetParam().record);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LossyLoad,
    ::testing::Values(
        LossyCase{"MisspeltEntities", R"({"entites":{"hero":{"data":{"gold":40.0}}}})"},
        LossyCase{"EntitiesOfTheWrongType", R"({"entities":[{"hero":{"data":{"gold":40.0}}}]})"},
        LossyCase{"DataOfTheWrongType", R"({"entities":{"hero":{"data":[40.0]}}})"},
        LossyCase{"UnknownMember", R"({"entities":{"hero":{"data":{"gold":40.0}}},"version":2})"},
        LossyCase{"UnconvertibleValue", R"({"entities":{"hero":{"data":{"gold":"lots"}}}})"},
        LossyCase{"ValueOfTheWrongKind", R"({"entities":{"hero":{"data":{"gold":{"x":1}}}}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFaults, ARecordReadWholeKeepsNoCopy) {
    Store(SaveLocation::PersistentFile, kGold40);
    BuildHeroScene();
    EXPECT_EQ(gold_->Value(), 40.0f);
    EXPECT_TRUE(folder_.FilesStartingWith("save_data.json.damaged-").empty());
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

// Each save makes the record it replaces the backup: the backup is one save behind.
TEST_F(SaveFaults, TheBackupIsTheRecordBeforeTheLastSave) {
    Store(SaveLocation::PersistentFile, kGold40);
    BuildHeroScene();
    gold_->Change(7.0f);
    // Traced: the record starts at 40, the first save writes 7 and leaves 40 in the backup, the
    // second writes 8 and leaves 7.
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(folder_.ReadFile("save_data.backup.json"), kGold40);
    gold_->Change(8.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(folder_.ReadFile("save_data.backup.json"), kGold7);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":8.0}}}})");
    EXPECT_TRUE(TemporaryFiles().empty());
}

struct BackupCase {
    const char* name;
    const char* record;  // nullptr: no record file
    const char* backup;
    float loadedGold;               // 1 is the scene's
    // One file is expected for each prefix; an empty list makes no check on kept files.
    std::vector<std::string> kept;  // prefixes of the files kept aside
};

void PrintTo(const BackupCase& c, std::ostream* out) {
    *out << c.name;
}

class BackupAtLoad : public SaveFaults, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupAtLoad, LoadsTheBackupOnlyInPlaceOfAnUnreadableRecord) {
    const BackupCase& c = GetParam();
    // Both files are written directly, so each case sets record and backup independently. Going
    // through Store would tie the backup to the record that was replaced.
    if (c.record != nullptr)
        folder_.WriteFile("save_data.json", c.record);
    folder_.WriteFile("save_data.backup.json", c.backup);
    BuildHeroScene();
    EXPECT_EQ(gold_->Value(), c.loadedGold);
    for (const std::string& prefix : c.kept)
        EXPECT_EQ(folder_.FilesStartingWith(prefix).size(), 1u) << prefix;
    // The warning is expected exactly when 40 was loaded, which works because only the backups
    // hold 40 here. A new case whose record itself holds 40 would break this comparison.
    EXPECT_EQ(
        log_.Contains(engine::LogLevel::Warning, "loaded the backup save_data.backup.json of save_data"),
        c.loadedGold == 40.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupAtLoad,
    ::testing::Values(
        BackupCase{
            "UnreadableRecord", "{\"entities\":{\"hero\"", kGold40, 40.0f, {"save_data.json.unreadable-"}},
        BackupCase{"BothUnreadable",
                   "{\"entities\":",
                   "[broken",
                   1.0f,
                   {"save_data.json.unreadable-", "save_data.backup.json.unreadable-"}},
        // No record is a new game (a reset deletes both); a backup alone is not loaded.
        BackupCase{"NoRecord", nullptr, kGold40, 1.0f, {}},
        BackupCase{"GoodRecord", kGold7, kGold40, 7.0f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFaults, DeletingTheRecordDeletesItsBackup) {
    Store(SaveLocation::PersistentFile, kGold40);
    // The second write replaces the first record and so creates the backup. The assertion below
    // makes sure there is one to delete, as its absence afterwards would otherwise prove nothing.
    Store(SaveLocation::PersistentFile, kGold7);
    ASSERT_TRUE(folder_.Exists("save_data.backup.json"));
    EXPECT_TRUE(RecordStorage::DeleteRecord(SaveLocation::PersistentFile, "save_data"));
    EXPECT_FALSE(folder_.Exists("save_data.json"));
    EXPECT_FALSE(folder_.Exists("save_data.backup.json"));
}

}  // namespace
}  // namespace crownfield
