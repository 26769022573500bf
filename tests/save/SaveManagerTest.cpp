/*
 * Runs the save manager in an engine stepped frame by frame and checks when it loads, collects,
 * converts and writes a record. A save passes through stages: the auto-save check collects the
 * state, WaitForSerialisation waits for its conversion to text, and a following frame stores that
 * text. Tests step between these stages to slip in a change, a failing write, a shutdown or the
 * manager's destruction. Results are read from the stored text, the log and the manager's dirty
 * and saving flags. The final test needs no engine and covers a list helper alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveSceneFixture.h"
#include "engine/platform/AtomicFile.h"
#include "save/CheatsSaveImplementation.h"

namespace crownfield {
namespace {

using testing::CountExactLines;
using testing::RecordingListener;

// BuildHeroScene here does not run a frame, so each test calls Step itself before it relies on
// loaded values. With loadAtStart false no GameStarter is added, and nothing in the scene asks the
// manager to load.
class SaveManagerTest : public testing::SaveSceneTest {
protected:
    // The usual scene: a manager, one saved object "hero" with a listener holding "gold".
    void BuildHeroScene(SaveLocation location, float sceneGold = 1.0f, bool loadAtStart = true) {
        LoadScene([&] {
            manager_ = &AddSaveManager(location, loadAtStart);
            SavedEntityImplementation& hero = AddEntity("Hero", "hero");
            gold_ = &hero.GetObject().AddComponent<RecordingListener>("gold", sceneGold);
        });
    }

    // Set while the scene is built and owned by it; null before BuildHeroScene.
    SaveImplementation* manager_ = nullptr;
    RecordingListener* gold_ = nullptr;
};

class SaveLocationTest : public SaveManagerTest, public ::testing::WithParamInterface<SaveLocation> {};

TEST_P(SaveLocationTest, LoadsTheStoredRecordAndWritesChangesBack) {
    // The entry without an object holds both 5.0 and 3, so the comparison after the save also
    // catches an integer that comes back as a decimal.
    Store(GetParam(), R"({"entities":{"gone":{"data":{"hp":5.0,"n":3}},"hero":{"data":{"gold":40.0}}}})");
    BuildHeroScene(GetParam());
    Step();
    EXPECT_EQ(gold_->Value(), 40.0f);
    // A count of one also rules out a second load by the manager itself.
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::LoadData] save_data"), 1u);

    gold_->Change(55.0f);
    RunAutoSaveCycle(*manager_);

    // An entry whose object no longer exists is written back as it was.
    EXPECT_EQ(Stored(GetParam()),
              R"({"entities":{"gone":{"data":{"hp":5.0,"n":3}},"hero":{"data":{"gold":55.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
    EXPECT_FALSE(manager_->IsSaving());
}

TEST_P(SaveLocationTest, UsesTheRecordNameAsFileOrSettingsKey) {
    // Nothing is stored beforehand, so a file or key found afterwards can only come from this
    // save.
    BuildHeroScene(GetParam());
    Step();
    gold_->Change(2.0f);
    RunAutoSaveCycle(*manager_);
    const bool inFile = GetParam() == SaveLocation::PersistentFile;
    // Each location is checked both ways: the record must be in its own place and absent from the
    // other.
    EXPECT_EQ(folder_.Exists("save_data.json"), inFile);
    EXPECT_EQ(folder_.Store().HasKey("save_data"), !inFile);
    if (inFile) {
        EXPECT_EQ(folder_.ReadFile("save_data.json"), R"({"entities":{"hero":{"data":{"gold":2.0}}}})");
    } else {
        engine::SettingsStore restarted(folder_.Path());  // the store was flushed to disk
        EXPECT_EQ(restarted.GetString("save_data"), R"({"entities":{"hero":{"data":{"gold":2.0}}}})");
    }
}

// A record that cannot be read is kept aside instead of being replaced by the next auto-save.
TEST_P(SaveLocationTest, AnUnreadableRecordIsKeptAsideAndNotOverwritten) {
    Store(GetParam(), "{\"entities\":{\"hero\":{\"data\":{\"gold\":40.0}");
    BuildHeroScene(GetParam(), 3.0f);
    Step();

    // For a file the kept name extends save_data.json; for a settings key it extends the bare key.
    // In both cases the copy is a file in the data folder.
    const std::string keptPrefix =
        GetParam() == SaveLocation::PersistentFile ? "save_data.json.unreadable-" : "save_data.unreadable-";
    const auto kept = folder_.FilesStartingWith(keptPrefix);
    // An assertion, because kept[0] is read below and must exist.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "kept as " + (folder_.Path() / kept[0]).string()));
    // The game goes on from the scene's state, as with no record.
    EXPECT_EQ(gold_->LoadCount(), 1);
    EXPECT_EQ(gold_->Value(), 3.0f);

    // The damaged text is preserved by now, so saving stays on and may replace the record.
    gold_->Change(4.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(GetParam()), R"({"entities":{"hero":{"data":{"gold":4.0}}}})");
    EXPECT_EQ(folder_.ReadFile(kept[0]), "{\"entities\":{\"hero\":{\"data\":{\"gold\":40.0}");
}

INSTANTIATE_TEST_SUITE_P(Locations, SaveLocationTest,
                         ::testing::Values(SaveLocation::KeyValueStore, SaveLocation::PersistentFile),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(SaveManagerTest, WithoutARecordListenersGetAnEmptyEntryAndKeepTheirValues) {
    BuildHeroScene(SaveLocation::PersistentFile, 3.0f);
    Step();
    EXPECT_EQ(gold_->LoadCount(), 1);
    // The listener is called even without a record, and gets an entry with no data rather than a
    // null pointer. This must be an assertion, as the next line dereferences it.
    ASSERT_NE(gold_->LastLoadedEntry(), nullptr);
    EXPECT_TRUE(gold_->LastLoadedEntry()->data.Empty());
    EXPECT_EQ(gold_->Value(), 3.0f);
}

TEST_F(SaveManagerTest, TenChangesWithinOnePeriodMakeOneWrite) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    // Each change gets its own frame, so a manager that wrote on every change would log ten lines.
    // Only the last value, 10, may reach the disk.
    for (int i = 1; i <= 10; ++i) {
        gold_->Change(static_cast<float>(i));
        Step();
    }
    RunAutoSaveCycle(*manager_);
    StepSeconds(SaveImplementation::AUTO_SAVE_PERIOD * 2);  // nothing changed: no more writes
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":10.0}}}})");
}

TEST_F(SaveManagerTest, AChangeDuringASaveIsWrittenByALaterCycle) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    // The scene's gold is already 1, so this relies on Change marking the manager dirty even when
    // the value stays equal.
    gold_->Change(1.0f);
    StepUntilSaving(*manager_);
    gold_->Change(2.0f);  // after the collection, before the write
    manager_->WaitForSerialisation();
    Step();
    // The stored text holds what was collected, 1, and not the current 2. The manager must still
    // be dirty here, or the second change would never be written.
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":1.0}}}})");
    EXPECT_TRUE(manager_->IsDirty());

    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":2.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 2u);
}

// The empty record of a fresh manager must never replace the real save.
TEST_F(SaveManagerTest, NothingIsWrittenBeforeTheRecordIsLoaded) {
    const std::string saved = R"({"entities":{"hero":{"data":{"gold":40.0}}}})";
    Store(SaveLocation::PersistentFile, saved);
    BuildHeroScene(SaveLocation::PersistentFile, 1.0f, /*loadAtStart=*/false);
    Step();
    gold_->Change(5.0f);
    // Saving is tried in three ways: the direct call, three auto-save periods and the shutdown.
    // None may write, and the manager stays dirty because its change was not stored.
    manager_->SetDirty();
    manager_->SaveData();
    StepSeconds(3 * SaveImplementation::AUTO_SAVE_PERIOD);
    engine_->Shutdown();
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), saved);
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 0u);
    EXPECT_TRUE(manager_->IsDirty());
}

// A write that fails is reported as a failure, does not block saving for the rest of the session, and
// the changes reach the disk in a later cycle.
TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldSaveAndALaterCycleWritesTheChanges) {
    Store(SaveLocation::PersistentFile, R"({"entities":{"hero":{"data":{"gold":40.0}}}})");
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    gold_->Change(7.0f);
    {
        // Returning false makes each write fail before the new file takes the record's place. The
        // inner block ends the fault, so the later cycle writes normally.
        engine::ScopedAtomicWriteHooks crashBeforeRename(
            {[](const std::filesystem::path&) { return false; }});
        StepUntilSaving(*manager_);
        manager_->WaitForSerialisation();
        // Tries are spread over frames, so one frame more than the limit lets the manager use them
        // all and give up.
        Step(SaveImplementation::MAX_WRITE_ATTEMPTS + 1);
    }
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":40.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 0u);
    // Three tries, one error line.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "failed to write save_data: "));
    // Giving up has to clear the saving flag, so that a later cycle can start, but keep the dirty
    // flag, so that it has a reason to.
    EXPECT_FALSE(manager_->IsSaving());
    EXPECT_TRUE(manager_->IsDirty());

    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":7.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "save_data written again after 3 failed tries"));
}

TEST_F(SaveManagerTest, AWriteThatSucceedsOnARetryFinishesTheSave) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    gold_->Change(7.0f);
    int failuresLeft = 1;
    // The first call compares 1 with 0 and fails the write, leaving the counter at 0; the second
    // call lets it through.
    engine::ScopedAtomicWriteHooks flaky({[&](const std::filesystem::path&) { return failuresLeft-- <= 0; }});
    StepUntilSaving(*manager_);
    manager_->WaitForSerialisation();
    // One frame for the failed try and one for the retry.
    Step(2);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":7.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
    EXPECT_FALSE(manager_->IsSaving());
    EXPECT_FALSE(manager_->IsDirty());
}

struct ShutdownCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas given below capture nothing.
    void (*leave)(engine::Engine&);
};

void PrintTo(const ShutdownCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveAtShutdownTest : public SaveManagerTest, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(SaveAtShutdownTest, WritesAtOnceWithoutWaitingForTheAutoSave) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    gold_->Change(9.0f);
    // No frame is stepped between the change and this call, so the write has to happen inside it.
    GetParam().leave(*engine_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":9.0}}}})");
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
    EXPECT_FALSE(manager_->IsDirty());
}

// A save collected before the app went away is superseded by the final one, and its late text never
// replaces the newer record.
TEST_P(SaveAtShutdownTest, ASaveUnderWayIsSupersededNotLost) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    gold_->Change(1.0f);
    StepUntilSaving(*manager_);
    // The save under way has already collected 1, so only a fresh collection on leaving can store
    // 2.
    gold_->Change(2.0f);
    GetParam().leave(*engine_);
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":2.0}}}})");
    Step(3);  // the first save's text is still queued
    EXPECT_EQ(Stored(SaveLocation::PersistentFile), R"({"entities":{"hero":{"data":{"gold":2.0}}}})");
    // One line in total: the superseded save must not report success either.
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveAtShutdownTest,
                         ::testing::Values(ShutdownCase{"Quit", [](engine::Engine& e) { e.Shutdown(); }},
                                           ShutdownCase{"FocusLost",
                                                        [](engine::Engine& e) { e.SetFocus(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, DestroyingTheManagerDuringASaveWaitsForItsConversion) {
    BuildHeroScene(SaveLocation::PersistentFile);
    Step();
    gold_->Change(1.0f);
    StepUntilSaving(*manager_);
    // manager_ must not be used from here on. The frames that follow give a leftover conversion
    // the chance to write, and the checks show that it does not.
    World().Destroy(manager_->GetObject());
    Step(3);
    EXPECT_EQ(CountExactLines(log_, kSavedLine), 0u);
    EXPECT_FALSE(folder_.Exists("save_data.json"));
}

TEST_F(SaveManagerTest, TheDeveloperRecordUsesItsOwnName) {
    folder_.WriteFile("cheats_save_data.json", R"({"valid":true})");
    CheatsSaveImplementation* cheats = nullptr;
    LoadScene([&] {
        cheats = &World().CreateObject("Cheats").AddComponent<CheatsSaveImplementation>();
        cheats->SetSaveLocation(SaveLocation::PersistentFile);
    });
    // Loaded by a direct call, as this scene has no GameStarter.
    cheats->LoadData();
    EXPECT_TRUE(cheats->SavedData().valid);
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::LoadData] cheats_save_data"), 1u);

    cheats->SavedData().valid = false;
    // SavedData is edited in place, which the manager cannot notice, so it has to be told.
    cheats->SetDirty();
    // The first frame starts the save, the wait finishes its conversion and the second frame
    // stores the text; no auto-save period has to pass.
    Step();
    cheats->WaitForSerialisation();
    Step();
    EXPECT_EQ(folder_.ReadFile("cheats_save_data.json"), R"({"valid":false})");
    EXPECT_EQ(CountExactLines(log_, "[SaveManager::SaveData] cheats_save_data"), 1u);
}

TEST(FixLength, CutsOrGrowsTheList) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    SaveManager<SaveData>::FixLength(list, 7);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 0, 0}));
    SaveManager<SaveData>::FixLength(list, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // A negative length counts as zero; converted to an unsigned size it would ask for an enormous
    // list.
    SaveManager<SaveData>::FixLength(list, -1);
    EXPECT_TRUE(list.empty());

    std::vector<std::unique_ptr<std::string>> owned;
    owned.push_back(std::make_unique<std::string>("kept"));
    SaveManager<SaveData>::FixLength(owned, 3);
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(*owned[0], "kept");
    ASSERT_NE(owned[2], nullptr);  // appended elements are new objects, not empty pointers
    EXPECT_EQ(*owned[2], "");
}

}  // namespace
}  // namespace crownfield
