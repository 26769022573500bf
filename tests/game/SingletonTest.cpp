/*
 * Checks how a singleton component is found, created, replaced and refused, using a small type of
 * its own. Instance answers with the registered object, else with one found in the scene, else
 * with a new one in the persistent scene, and after the application has quit with null.
 * Registration and quit mark belong to one game, so most tests just build an engine, and the last
 * one runs two side by side. Log captures check the message for each path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/platform/LogCapture.h"
#include "game/Singleton.h"

namespace crownfield {

// A service of the kind the game finds or creates on demand.
class RadioTower : public Singleton<RadioTower> {};

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::StepFrames;

TEST(Singleton, CreatesOneObjectNamedAfterTheTypeWithOneLogLine) {
    engine::Engine engine;
    // Opened after the engine is built, so that the count of 1 below covers only what Instance
    // logs.
    LogCapture log;

    RadioTower* first = RadioTower::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetObject().GetName(), "(singleton) RadioTower");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[Singleton] An instance of RadioTower is needed in the scene, so "
                             "'(singleton) RadioTower' was created to survive scene loads."));
    EXPECT_EQ(log.Count(), 1u);

    EXPECT_EQ(RadioTower::Instance(), first);
    EXPECT_EQ(log.Count(), 1u) << "a second request logs nothing";
    EXPECT_EQ(engine.GetWorld().FindObjectsOfType<RadioTower>().size(), 1u);
    // Being in the persistent scene is what lets the object survive scene loads, as the log line
    // promises.
    EXPECT_EQ(first->GetObject().GetScene(), engine.GetWorld().Scenes().PersistentScene());
}

TEST(Singleton, UsesTheOneAlreadyInTheScene) {
    engine::Engine engine;
    RadioTower& placed = engine.GetWorld().CreateObject("Tower").AddComponent<RadioTower>();
    LogCapture log;

    // The placed component is used as it is, and no second object is created beside it.
    EXPECT_EQ(RadioTower::Instance(), &placed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Tower"));
}

TEST(Singleton, ReportsMoreThanOneInTheSceneAndAnswersWithTheFirst) {
    engine::Engine engine;
    RadioTower& first = engine.GetWorld().CreateObject("Tower A").AddComponent<RadioTower>();
    engine.GetWorld().CreateObject("Tower B").AddComponent<RadioTower>();
    LogCapture log;

    // Having two is reported as an error, but the caller still gets a usable answer: the one
    // created first.
    EXPECT_EQ(RadioTower::Instance(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopening the scene might fix it."));
}

// Destroying a copy, or the registered instance, must not switch the type off for the rest of the run.
TEST(Singleton, DestroyingACopyOrTheInstanceKeepsTheTypeAvailable) {
    engine::Engine engine;
    RadioTower& first = engine.GetWorld().CreateObject("Tower A").AddComponent<RadioTower>();
    RadioTower& copy = engine.GetWorld().CreateObject("Tower B").AddComponent<RadioTower>();
    // This call registers Tower A. It must come before the destruction, as the test is about what
    // happens to a registration.
    ASSERT_EQ(RadioTower::Instance(), &first);

    engine.GetWorld().Destroy(copy.GetObject());
    // The frame lets the destruction finish, so that the copy's own cleanup has run before the
    // registration is checked.
    StepFrames(engine, 1);
    EXPECT_EQ(RadioTower::Instance(), &first) << "a copy going away changes nothing";

    engine.GetWorld().Destroy(first.GetObject());
    StepFrames(engine, 1);
    // Opened only now, so the creation message it finds must belong to the replacement.
    LogCapture log;
    RadioTower* replacement = RadioTower::Instance();
    ASSERT_NE(replacement, nullptr) << "the registration was cleared, so a new instance is made";
    EXPECT_EQ(replacement->GetObject().GetName(), "(singleton) RadioTower");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "An instance of RadioTower is needed"));
    // Losing an instance during play must not look like the end of the application, which would
    // make Instance answer null from then on.
    EXPECT_FALSE(RadioTower::IsApplicationQuitting());
}

TEST(Singleton, AnswersNothingOnceTheApplicationQuitsAndAgainInTheNextRun) {
    {
        engine::Engine engine;
        ASSERT_NE(RadioTower::Instance(), nullptr);
        engine.Shutdown();
        LogCapture log;
        EXPECT_EQ(RadioTower::Instance(), nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning,
                         "[Singleton] Instance 'RadioTower' already destroyed on application quit. Won't "
                         "create again - returning null."));
        // The count of 1 is the instance from before the shutdown. It still exists in the world,
        // yet Instance no longer hands it out.
        EXPECT_EQ(engine.GetWorld().FindObjectsOfType<RadioTower>().size(), 1u) << "nothing new was made";
    }
    // The first engine has left its scope, so the new one must start without its quit mark.
    engine::Engine next;
    EXPECT_NE(RadioTower::Instance(), nullptr) << "a new run starts unmarked";
}

// Two games in one process: each answers with its own instance while it runs, and one game quitting
// leaves the other's type answering.
TEST(Singleton, EachGameHasItsOwnInstanceAndItsOwnQuitMark) {
    engine::Engine first;
    RadioTower& firstTower = first.GetWorld().CreateObject("Tower").AddComponent<RadioTower>();
    engine::Engine second;
    // The second engine was built last and is the current game, so this looks in its world, finds
    // no tower there and creates one.
    RadioTower* secondTower = RadioTower::Instance();
    ASSERT_NE(secondTower, nullptr);
    EXPECT_NE(secondTower, &firstTower) << "the second game does not see the first one's tower";
    EXPECT_EQ(&secondTower->GetWorld(), &second.GetWorld());

    std::vector<RadioTower*> seenWhileStepping;
    // The hooks ask from inside each game's own frame, where the answer must be that game's tower.
    // They stay installed, so the list is compared before the second game steps again and adds
    // another entry.
    for (engine::Engine* game : {&first, &second})
        game->AddFrameStartHook([&](float) { seenWhileStepping.push_back(RadioTower::Instance()); });
    StepFrames(first, 1);
    StepFrames(second, 1);
    EXPECT_EQ(seenWhileStepping, (std::vector<RadioTower*>{&firstTower, secondTower}));

    first.Shutdown();
    // The shutdown has made the first game the current one, so its quit mark is seen here.
    // Stepping the second game turns the question back to that one, which is still running.
    EXPECT_TRUE(RadioTower::IsApplicationQuitting());
    StepFrames(second, 1);
    EXPECT_FALSE(RadioTower::IsApplicationQuitting()) << "only the first game quit";
    EXPECT_EQ(RadioTower::Instance(), secondTower);
}

}  // namespace
}  // namespace crownfield
