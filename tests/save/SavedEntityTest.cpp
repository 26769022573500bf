/*
 * Runs saved entities in a built scene and compares what their listeners loaded, and what ends up
 * in storage, with exact JSON text. A typical test stores a text, builds a scene with a save
 * manager and entities, steps so that the listeners load, changes a value and runs an auto-save
 * cycle. The change marks the listener's entity dirty, and the cycle collects its state into the
 * entry that the load bound. The stored text is compared as a whole, so key order and untouched
 * entries count too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveSceneFixture.h"

namespace crownfield {
namespace {

using testing::RecordingListener;
using Journal = std::vector<std::string>;

class SavedEntityTest : public testing::SaveSceneTest {
protected:
    static constexpr SaveLocation kLocation = SaveLocation::PersistentFile;

    // Set inside the scene callbacks, because the manager is created while the scene is being
    // built; it belongs to that scene's world, not to the fixture.
    SaveImplementation* manager_ = nullptr;
    Journal journal_;
};

TEST_F(SavedEntityTest, ListenersLoadAndSaveInRegistrationOrderThroughOneEntry) {
    // The stored keys are in the opposite order to the registrations below, so the journal can
    // tell registration order from the order in the file.
    Store(kLocation, R"({"entities":{"keep":{"data":{"b_amount":2.0,"a_amount":1.0}}}})");
    RecordingListener* first = nullptr;
    RecordingListener* second = nullptr;
    LoadScene([&] {
        manager_ = &AddSaveManager(kLocation);
        engine::SceneObject& keep = AddEntity("Keep", "keep").GetObject();
        first = &keep.AddComponent<RecordingListener>("a_amount", 0.0f, &journal_);
        second = &keep.AddComponent<RecordingListener>("b_amount", 0.0f, &journal_);
    });
    Step();
    EXPECT_EQ(journal_, (Journal{"a_amount.load", "b_amount.load"}));
    EXPECT_EQ(first->Value(), 1.0f);
    EXPECT_EQ(second->Value(), 2.0f);
    // Compares addresses, not contents: both listeners must be handed the very entry the manager
    // holds, not a copy of it.
    EXPECT_EQ(first->LastLoadedEntry(), manager_->SavedData().entities.Find("keep"));
    EXPECT_EQ(second->LastLoadedEntry(), first->LastLoadedEntry());

    // Marking one listener dirty makes every listener of the entity write.
    journal_.clear();
    // Only the second value changes, yet the first listener writes as well and puts back the 1.0
    // it loaded. Both keys are replaced in place, so "b_amount" stays in front in the stored text.
    second->Change(5.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(journal_, (Journal{"a_amount.save", "b_amount.save"}));
    EXPECT_EQ(Stored(kLocation), R"({"entities":{"keep":{"data":{"b_amount":5.0,"a_amount":1.0}}}})");
}

TEST_F(SavedEntityTest, AComponentOnAChildRegistersWithTheParentsEntity) {
    Store(kLocation, R"({"entities":{"barrack":{"data":{"storage_amount":8.0}}}})");
    RecordingListener* storage = nullptr;
    LoadScene([&] {
        manager_ = &AddSaveManager(kLocation);
        engine::SceneObject& barrack = AddEntity("Barrack", "barrack").GetObject();
        // The roof has no component of its own and puts the listener two levels below the entity,
        // so the search for an entity must go on past the direct parent.
        engine::SceneObject& roof = World().CreateObject("Roof", &barrack);
        storage =
            &World().CreateObject("Storage", &roof).AddComponent<RecordingListener>("storage_amount", 0.0f);
    });
    Step();
    EXPECT_EQ(storage->Value(), 8.0f);
    storage->Change(9.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(kLocation), R"({"entities":{"barrack":{"data":{"storage_amount":9.0}}}})");
}

TEST_F(SavedEntityTest, IgnoredEntitiesKeepTheirSceneValuesAndGetNoEntry) {
    // The entry for "skipped" is there from the start, which shows two things at once: an ignored
    // entity does not load it, and saving does not remove or overwrite it.
    const std::string saved = R"({"entities":{"skipped":{"data":{"gold":40.0}}}})";
    Store(kLocation, saved);
    RecordingListener* ignored = nullptr;
    RecordingListener* withoutId = nullptr;
    RecordingListener* saving = nullptr;
    LoadScene([&] {
        manager_ = &AddSaveManager(kLocation);
        SavedEntityImplementation& skipped = AddEntity("Skipped", "skipped");
        skipped.SetIgnore(true);
        ignored = &skipped.GetObject().AddComponent<RecordingListener>("gold", 1.0f);
        // An empty id has the same effect as the ignore flag: no load, and no entry under an empty
        // key after the save.
        withoutId = &AddEntity("Template", "").GetObject().AddComponent<RecordingListener>("gold", 2.0f);
        saving = &AddEntity("Saved", "saved").GetObject().AddComponent<RecordingListener>("gold", 3.0f);
    });
    Step();
    EXPECT_EQ(ignored->LoadCount(), 0);
    EXPECT_EQ(ignored->Value(), 1.0f);
    EXPECT_EQ(withoutId->LoadCount(), 0);

    // All three listeners report a change, so the difference in the stored text comes from their
    // entities alone: 10 and 20 are dropped, and 30 is written.
    ignored->Change(10.0f);
    withoutId->Change(20.0f);
    saving->Change(30.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(kLocation),
              R"({"entities":{"skipped":{"data":{"gold":40.0}},"saved":{"data":{"gold":30.0}}}})");
}

// A component whose object was inactive at load registers later; it must get the saved state, not
// write its scene default over it.
TEST_F(SavedEntityTest, AListenerRegisteringAfterTheLoadReceivesTheBoundEntryAtOnce) {
    Store(kLocation, R"({"entities":{"tile":{"data":{"gold":40.0}}}})");
    engine::SceneObject* sleeping = nullptr;
    RecordingListener* awake = nullptr;
    LoadScene([&] {
        manager_ = &AddSaveManager(kLocation);
        engine::SceneObject& tile = AddEntity("Tile", "tile").GetObject();
        awake = &tile.AddComponent<RecordingListener>("other", 0.0f);
        sleeping = &World().CreateObject("Feature", &tile);
        // The object is put to sleep before it gets the component, so Awake, which registers the
        // listener, does not run during the load.
        sleeping->SetActive(false);
        sleeping->AddComponent<RecordingListener>("gold", 1.0f);
    });
    Step();

    // Waking the object runs Awake and with it the registration. No frame is stepped before the
    // checks, so the entry must be handed over within that call.
    sleeping->SetActive(true);
    auto* late = sleeping->GetComponent<RecordingListener>();
    EXPECT_EQ(late->LoadCount(), 1);
    EXPECT_EQ(late->Value(), 40.0f);

    // A change in the other listener makes the whole entity write, including the late one. Had it
    // missed the load, its scene value 1.0 would now replace the stored 40.0.
    awake->Change(1.0f);
    RunAutoSaveCycle(*manager_);
    EXPECT_EQ(Stored(kLocation), R"({"entities":{"tile":{"data":{"gold":40.0,"other":1.0}}}})");
}

TEST_F(SavedEntityTest, AComponentWithoutASavedEntityIsNeverSaved) {
    RecordingListener* loose = nullptr;
    LoadScene([&] {
        manager_ = &AddSaveManager(kLocation);
        loose = &World().CreateObject("Loose").AddComponent<RecordingListener>("gold", 1.0f);
    });
    Step();
    // SetDirty finds no entity above this component, so the report must end there without marking
    // the manager.
    loose->Change(2.0f);
    EXPECT_EQ(loose->LoadCount(), 0);
    EXPECT_FALSE(manager_->IsDirty());
}

// An object whose save id changed (a fixed id replaced by one derived from the level) keeps the progress
// stored under the id it had before.
TEST_F(SavedEntityTest, AnEntityTakesOverTheEntryOfAFormerIdOnlyWhenItsOwnIsMissing) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> formerIds;
        // Adds a second entity whose current id is "old", so the former entry already has an
        // owner.
        bool anotherEntityIsSavedAsOld;
        // 3.0 is the value the scene gives the listener; expecting it means that no entry was
        // taken over.
        float expectedLoaded;
        std::string expectedStored;  // after the entity changes its value to 7
    };
    // In the third case "missing" has no entry, so "older" is taken with its 40.0, although "old"
    // comes first in the stored text: the order of the id list decides. The entry that was taken
    // disappears under its former id, while the unused "old" keeps its 2.0.
    const std::vector<Case> cases = {
        {"the former entry moves to the new id",
         R"({"entities":{"first":{"data":{"n":1.0}},"old":{"data":{"gold":40.0}}}})",
         {"old"},
         false,
         40.0f,
         R"({"entities":{"first":{"data":{"n":1.0}},"tile:c3":{"data":{"gold":7.0}}}})"},
        {"an entry under the new id wins",
         R"({"entities":{"old":{"data":{"gold":1.0}},"tile:c3":{"data":{"gold":40.0}}}})",
         {"old"},
         false,
         40.0f,
         R"({"entities":{"old":{"data":{"gold":1.0}},"tile:c3":{"data":{"gold":7.0}}}})"},
        {"the first former id in the list that has an entry",
         R"({"entities":{"old":{"data":{"gold":2.0}},"older":{"data":{"gold":40.0}}}})",
         {"missing", "older", "old"},
         false,
         40.0f,
         R"({"entities":{"old":{"data":{"gold":2.0}},"tile:c3":{"data":{"gold":7.0}}}})"},
        {"an entry another entity is saved under stays with it",
         R"({"entities":{"old":{"data":{"gold":40.0}}}})",
         {"old"},
         true,
         3.0f,
         R"({"entities":{"old":{"data":{"gold":40.0}},"tile:c3":{"data":{"gold":7.0}}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a new engine so that no entity or manager of the previous case is
        // left. The new world does not know the test's folder yet, so it has to be served again
        // before the scene loads.
        engine_ = std::make_unique<engine::Engine>();
        folder_.Serve(World());
        Store(kLocation, c.stored);
        RecordingListener* renamed = nullptr;
        LoadScene([&] {
            manager_ = &AddSaveManager(kLocation);
            SavedEntityImplementation& entity = AddEntity("Tile", "tile:c3");
            entity.SetFormerIds(c.formerIds);
            renamed = &entity.GetObject().AddComponent<RecordingListener>("gold", 3.0f);
            if (c.anotherEntityIsSavedAsOld)
                AddEntity("Old", "old").GetObject().AddComponent<RecordingListener>("gold", 0.0f);
        });
        Step();
        EXPECT_EQ(renamed->Value(), c.expectedLoaded);
        // The change forces a write, which shows where the entity saves from now on: under
        // "tile:c3", whether its value came from that id, from a former one or from the scene.
        renamed->Change(7.0f);
        RunAutoSaveCycle(*manager_);
        EXPECT_EQ(Stored(kLocation), c.expectedStored);
    }
}

TEST_F(SavedEntityTest, EntitiesReportToTheResolvedSaveManager) {
    SaveImplementation* first = nullptr;
    SaveImplementation* second = nullptr;
    SavedEntityImplementation* entity = nullptr;
    LoadScene([&] {
        first = &AddSaveManager(kLocation, false);
        entity = &AddEntity("Hero", "hero");
    });
    // With a single manager in the scene, the entity finds it without a resolver.
    EXPECT_EQ(entity->SaveManager(), first) << "the scene's only save manager";

    engine::SceneObject& other = World().CreateObject("Other");
    second = &other.AddComponent<SaveImplementation>();
    SavedEntityImplementation& fresh =
        World().CreateObject("Fresh").AddComponent<SavedEntityImplementation>();
    // This empty answer is not kept: the same entity finds the second manager below, once a
    // resolver is set.
    EXPECT_EQ(fresh.SaveManager(), nullptr) << "two managers and no resolver: none is guessed";

    SavedEntityImplementation::SetDefaultSaveManagerResolver(World(), [&] { return second; });
    EXPECT_EQ(fresh.SaveManager(), second);
    EXPECT_EQ(entity->SaveManager(), first) << "a manager once found is kept";

    // An explicitly set manager replaces even one that was already found through the resolver.
    fresh.SetSaveManager(first);
    EXPECT_EQ(fresh.SaveManager(), first);
}

}  // namespace
}  // namespace crownfield
