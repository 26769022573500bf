/*
 * Builds small levels from JSON text with a set of test kinds and checks the scene objects that
 * result. The text goes through the level loader, the loaded level is registered with the game's
 * scenes, and loading the game scene creates the objects, which the tests then find by name. They
 * cover links between entries, settings and defaults, saved ids, the order and nesting of objects,
 * reloading, and the handover from the loading scene. A level has to be registered before its
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/LevelLoader.h"
#include "content/TestKinds.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "game/LoadingManager.h"
#include "scenes/GameScenes.h"

namespace crownfield {
namespace {

using testing::Plot;

class LevelBuildTest : public ::testing::Test {
protected:
    // Uses EXPECT because the fatal ASSERT macros work only in functions that return void. The
    // loader's error text is added to the failure, so a mistake in a test's JSON shows where it
    // is.
    std::shared_ptr<const LevelData> Load(const std::string& text) {
        LevelLoadResult result = LevelLoader(kinds).LoadText(text);
        EXPECT_TRUE(result.Succeeded()) << result.ErrorText();
        return result.level;
    }
    // Registers the game's scenes for `text` and loads the game scene at once.
    engine::Scene& BuildGameScene(const std::string& text) {
        RegisterGameScenes(engine.GetWorld(), Load(text));
        engine::Scene* scene = engine.GetWorld().Scenes().LoadScene(kGameSceneIndex);
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // Finds a plot by its object name, which is "Plot " followed by the level id, so ids must be
    // unique among the plots of a test.
    Plot& PlotNamed(const std::string& id) {
        engine::SceneObject* object = engine.GetWorld().FindObjectByName("Plot " + id);
        EXPECT_NE(object, nullptr) << id;
        return *object->GetComponent<Plot>();
    }

    // Declared before the engine and so destroyed after it: the registry outlives the objects
    // built from its kinds.
    KindRegistry kinds = testing::TestKinds();
    engine::Engine engine;
};

// Each entry leaves something out on purpose. "middle" has no position or colour, "west" and
// "east" have no height, and the links point both up and down the list, so one level serves the
// tests of references, defaults and settings.
const char* const kRowOfThree = R"({"tiles": [
    {"kind": "plot", "id": "west", "neighbours": {"east": "middle"}, "position": [-1, 0, 0]},
    {"kind": "plot", "id": "middle", "neighbours": {"west": "west", "east": "east"}, "height": 2.5},
    {"kind": "plot", "id": "east", "neighbours": {"west": "middle"}, "color": "#ff8000", "position": [1, 0, 0]}
]})";

TEST_F(LevelBuildTest, ReferencesResolveForwardAndBackward) {
    BuildGameScene(kRowOfThree);
    engine::SceneObject* middle = engine.GetWorld().FindObjectByName("Plot middle");
    engine::SceneObject* east = engine.GetWorld().FindObjectByName("Plot east");
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(PlotNamed("west").neighbours.at("east"), middle) << "a reference to an entry further down";
    EXPECT_EQ(PlotNamed("middle").neighbours.at("east"), east);
    EXPECT_EQ(PlotNamed("east").neighbours.at("west"), middle) << "a reference to an entry further up";
    // A side with no neighbour in the level has no entry at all, as opposed to an entry holding
    // null.
    EXPECT_EQ(PlotNamed("middle").neighbours.count("north"), 0u);
}

// A saved object's id keys its progress, so it must survive edits of the level around it: entries
// added before it, moved, or re-ordered.
TEST_F(LevelBuildTest, SavedIdsComeFromThePrefixAndTheLevelIdWhateverElseTheLevelHolds) {
    const char* const original =
        R"({"stores": [{"kind": "chest", "id": "c3"}, {"kind": "barn", "id": "b1"}]})";
    // The edit adds a plot that shares the id c3, puts a new chest first and swaps the two old
    // stores. An id made from an entry's position, or from the bare level id, would change or
    // clash here.
    const char* const edited = R"({"tiles": [{"kind": "plot", "id": "c3"}],
        "stores": [{"kind": "chest", "id": "new"}, {"kind": "barn", "id": "b1"},
                   {"kind": "chest", "id": "c3", "children": []}]})";
    for (const char* level : {original, edited}) {
        SCOPED_TRACE(level);
        // Each level gets an engine of its own, so the lookups by name cannot find objects of the
        // level before it.
        engine::Engine fresh;
        RegisterGameScenes(fresh.GetWorld(), Load(level));
        fresh.GetWorld().Scenes().LoadScene(kGameSceneIndex);
        engine::SceneObject* chest = fresh.GetWorld().FindObjectByName("Store c3");
        engine::SceneObject* barn = fresh.GetWorld().FindObjectByName("Store b1");
        ASSERT_NE(chest, nullptr);
        ASSERT_NE(barn, nullptr);
        // The prefix is the same for a chest and a barn, so the kind's own name does not enter
        // into the saved id.
        EXPECT_EQ(chest->GetComponent<testing::Store>()->savedId, "store:c3");
        EXPECT_EQ(barn->GetComponent<testing::Store>()->savedId, "store:b1");
    }
}

TEST_F(LevelBuildTest, SettingsReachTheBuiltObjects) {
    BuildGameScene(kRowOfThree);
    EXPECT_FLOAT_EQ(PlotNamed("middle").height, 2.5f);
    EXPECT_FLOAT_EQ(PlotNamed("west").height, 1.0f) << "the default when the field is left out";
    // The hex pair 80 is 128, giving 128 / 255 or about 0.502 for green. Six digits carry no
    // alpha, and the colour comes out opaque.
    EXPECT_EQ(PlotNamed("east").color, engine::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(PlotNamed("east").GetTransform().GetPosition(), engine::Vector3(1, 0, 0));
}

TEST_F(LevelBuildTest, EntriesBecomeRootsInFileOrderAndChildrenGoUnderTheirEntry) {
    engine::Scene& scene = BuildGameScene(R"({
        "tiles": [{"kind": "plot", "id": "a", "position": [4, 0, 0],
                   "children": [{"kind": "plot", "id": "a1", "position": [0, 1, 0]},
                                {"kind": "plot", "id": "a2", "neighbours": {"north": "b"}}]},
                  {"kind": "plot", "id": "b"}],
        "signs": {"kind": "sign", "text": "Hi", "size": 1, "position": [0, 0, 0], "color": "#ffffff", "frame": {"width": 1}}})");
    // Two plots and one sign are roots; a1 and a2 are not, because they hang under "a". The
    // "signs" section holds a single object instead of a list and still yields a root.
    ASSERT_EQ(scene.GetRootObjects().size(), 3u);
    EXPECT_EQ(scene.GetRootObjects()[0]->GetName(), "Plot a");
    EXPECT_EQ(scene.GetRootObjects()[1]->GetName(), "Plot b");
    EXPECT_EQ(scene.GetRootObjects()[2]->GetName(), "Sign Hi");
    engine::SceneObject& a = *scene.GetRootObjects()[0];
    ASSERT_EQ(a.GetChildCount(), 2u);
    EXPECT_EQ(a.GetChild(0)->GetName(), "Plot a1");
    EXPECT_EQ(a.GetChild(1)->GetName(), "Plot a2");
    // The parent's (4, 0, 0) plus the child's own (0, 1, 0) gives (4, 1, 0) in the world.
    EXPECT_EQ(a.GetChild(0)->GetTransform().GetPosition(), engine::Vector3(4, 1, 0))
        << "placed relative to its parent";
    // A nested entry can refer to a root that comes later in the file, so links reach across
    // levels of nesting.
    EXPECT_EQ(PlotNamed("a2").neighbours.at("north"), scene.GetRootObjects()[1]);
}

TEST_F(LevelBuildTest, EachLoadOfTheGameSceneBuildsAFreshCopy) {
    BuildGameScene(kRowOfThree);
    engine::SceneObject* firstMiddle = engine.GetWorld().FindObjectByName("Plot middle");
    // A handle can still be asked whether its object lives after the object is destroyed, which
    // the raw pointer cannot.
    engine::Handle<engine::SceneObject> firstHandle(firstMiddle);
    engine.GetWorld().Scenes().LoadScene(kGameSceneIndex);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(firstHandle.IsAlive());
    // Three plots, not six: the second load replaces the first copy and does not add to it.
    EXPECT_EQ(engine.GetWorld().FindObjectsOfType<Plot>().size(), 3u);
    engine::SceneObject* middle = engine.GetWorld().FindObjectByName("Plot middle");
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(PlotNamed("west").neighbours.at("east"), middle) << "links point into the new copy";
}

TEST_F(LevelBuildTest, TheLoadingSceneHandsOverToTheGameScene) {
    RegisterGameScenes(engine.GetWorld(), Load(kRowOfThree));
    engine.GetWorld().Scenes().LoadScene(kLoadingSceneIndex);
    EXPECT_NE(engine.GetWorld().FindObjectOfType<LoadingManager>(), nullptr);
    engine.Step(1.0f / 60.0f);
    // Gives up after 300 more frames, 5 seconds of game time, so a stuck handover fails the assert
    // below.
    for (int frame = 0; frame < 300 && !LoadingManager::IsDone(); ++frame)
        engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(LoadingManager::IsDone());
    engine::Scene* active = engine.GetWorld().Scenes().GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetBuildIndex(), kGameSceneIndex);
    // The loading scene must be gone, not merely inactive, once the game scene has taken over.
    EXPECT_EQ(engine.GetWorld().Scenes().GetSceneByBuildIndex(kLoadingSceneIndex), nullptr);
    EXPECT_EQ(engine.GetWorld().FindObjectsOfType<Plot>().size(), 3u);
}

}  // namespace
}  // namespace crownfield
