/*
 * Runs two whole games in one process and checks that input, clocks, objects, single instances and
 * saves stay apart. A hook at the start of each frame notes what the process-wide lookups answer
 * from inside that game, and the tests compare these notes with the game's own world. The tests
 * step the games in turns, so a lookup that leaked between them would show up in the other game's
 * notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/core/ActiveWorld.h"
#include "engine/core/SingleInstance.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "game/GameManager.h"
#include "game/HapticsManager.h"
#include "idle/IdleManager.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr engine::Vector2 kDrag{60.0f, 0.0f};

// What one game's own code saw of the process while that game was stepped.
struct Sightings {
    // Each frame adds one entry to every list, so the same index means the same frame in all of
    // them.
    std::vector<const engine::World*> activeWorlds;
    std::vector<const IdleFramework::IdleManager*> idleManagers;
    std::vector<const GameManager*> gameManagers;
    std::vector<const HapticsManager*> hapticsManagers;
    std::vector<float> frameTimes;
    std::vector<bool> pointerHeld;
};

// Two games on the default level, built side by side in one process, each with its own data folder,
// stepped in turns. Each records, from inside its own frames, what the static-looking lookups answer.
class TwoGames : public ::testing::Test {
protected:
    TwoGames() {
        // The hooks go in after both games are built, so frames run during their construction are
        // not in the notes.
        Watch(first, firstSaw);
        Watch(second, secondSaw);
    }

    static void Watch(DefaultLevelGame& game, Sightings& saw) {
        // The hook holds a reference to the fixture's own record, so a test may empty that record
        // by assignment and the hook goes on filling it.
        game.engine.AddFrameStartHook([&saw](float) {
            saw.activeWorlds.push_back(engine::ActiveWorld::Get());
            saw.idleManagers.push_back(IdleFramework::IdleManager::Instance());
            saw.gameManagers.push_back(GameManager::Instance());
            saw.hapticsManagers.push_back(HapticsManager::Instance());
            saw.frameTimes.push_back(engine::Time::DeltaTime());
            saw.pointerHeld.push_back(engine::ActiveWorld::Find<engine::Input>()->PointerHeld());
        });
    }
    static std::string ReadRecord(DefaultLevelGame& game) {
        // A file that can't be opened gives an empty string, which then fails the search for the
        // expected amount. Read it after Shutdown, which writes the save.
        std::ifstream file(game.Host().Data().Path() / "save_data.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // How the record writes a whole amount of money.
    static std::string SavedMoney(float amount) {
        // An amount of 1100 becomes "money_amount":1100.0 here. The key in front and the ".0"
        // behind keep 110 from matching inside 1100. The cast drops fractions, so only whole
        // amounts can be looked up.
        return "\"money_amount\":" + std::to_string(static_cast<int>(amount)) + ".0";
    }
    static IdleFramework::IdleManager& Idle(DefaultLevelGame& game) {
        // Asks the given game's world instead of calling Instance(), because the tests call this
        // from outside both games' frames.
        return *engine::SingleInstance<IdleFramework::IdleManager>::In(game.World());
    }
    // Interleaved: `firstFrames` frames of the first game for each frame of the second.
    void StepInTurns(int rounds, int firstFrames = 1) {
        for (int round = 0; round < rounds; ++round) {
            first.Step(firstFrames);
            second.Step();
        }
    }

    DefaultLevelGame first;
    DefaultLevelGame second;
    Sightings firstSaw;
    Sightings secondSaw;
};

TEST_F(TwoGames, OnlyTheGameThatGetsTheInputWalksItsHero) {
    const engine::Vector3 firstStart = first.HeroPosition();
    const engine::Vector3 secondStart = second.HeroPosition();
    EXPECT_NE(first.hero, second.hero);

    first.Press(kTouch);
    for (int frame = 0; frame < 90; ++frame) {
        first.HoldAt(kTouch + kDrag);
        second.Step();
    }
    first.Lift(kTouch + kDrag);

    EXPECT_GT(engine::Vector3::Distance(first.HeroPosition(), firstStart), 3.0f) << "the first hero walked";
    EXPECT_LT(engine::Vector3::Distance(second.HeroPosition(), secondStart), 1e-3f) << "the second stood";
    // Without an entry the loop below would pass without checking anything.
    ASSERT_FALSE(secondSaw.pointerHeld.empty());
    for (bool held : secondSaw.pointerHeld)
        EXPECT_FALSE(held) << "the second game never saw the first one's finger";
    // Shows that the hook does see a held finger, which gives the second game's unbroken false its
    // meaning. The bound of 80 leaves some slack against the 90 held frames.
    EXPECT_GT(std::count(firstSaw.pointerHeld.begin(), firstSaw.pointerHeld.end(), true), 80);
}

TEST_F(TwoGames, EachClockCountsItsOwnFramesAndSpeed) {
    const int64_t firstFrames = first.engine.GetClock().FrameCount();
    const int64_t secondFrames = second.engine.GetClock().FrameCount();
    first.input.KeyDown(engine::Key::S);  // held: fast-forward, in the game that has the key
    StepInTurns(20, 3);

    // Differences are compared because the counters may already have advanced: 20 rounds of 3
    // frames give 60, against 20.
    EXPECT_EQ(first.engine.GetClock().FrameCount() - firstFrames, 60);
    EXPECT_EQ(second.engine.GetClock().FrameCount() - secondFrames, 20);
    // The rounds alone give a ratio of 3. Time that both clocks had already counted pulls it down,
    // for example 62 to 22 frames is about 2.8, hence the bound of 2.5.
    EXPECT_GT(first.engine.GetClock().RealtimeSinceStartup(),
              2.5 * second.engine.GetClock().RealtimeSinceStartup());
    EXPECT_FLOAT_EQ(first.engine.Tweens().TimeScale(), Idle(first).CurrentSpeed());
    EXPECT_GT(first.engine.Tweens().TimeScale(), 1.0f) << "the first game runs fast-forward";
    EXPECT_FLOAT_EQ(Idle(second).CurrentSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(second.engine.Tweens().TimeScale(), 1.0f) << "the second keeps its own speed";
    // Three times as many frames would only give a ratio of 3, so passing 5 takes the fast-forward
    // speed as well.
    EXPECT_GT(first.engine.GetClock().GameTime(), 5.0 * second.engine.GetClock().GameTime());

    second.Host().Step(1.0f / 30.0f);
    ASSERT_FALSE(secondSaw.frameTimes.empty());
    EXPECT_FLOAT_EQ(secondSaw.frameTimes.back(), 1.0f / 30.0f) << "frame time is the stepped game's";
    // The first game's last frame was fast-forwarded, yet its frame time is the plain step: game
    // speed does not stretch DeltaTime.
    EXPECT_FLOAT_EQ(firstSaw.frameTimes.back(), testing::kFrame);
}

TEST_F(TwoGames, ObjectsAndSingleInstancesStayInTheirOwnGame) {
    engine::SceneObject& marker = first.World().CreateObject("Marker");
    EXPECT_EQ(first.World().FindObjectByName("Marker"), &marker);
    EXPECT_EQ(second.World().FindObjectByName("Marker"), nullptr);
    EXPECT_EQ(second.World().FindObjectsOfType<PlayerController>(),
              (std::vector<PlayerController*>{second.hero}));

    // Drops the notes of earlier frames so that indices 0 to 2 are exactly the three rounds that
    // follow.
    firstSaw = {};
    secondSaw = {};
    StepInTurns(3);
    for (auto [game, saw] : {std::pair{&first, &firstSaw}, std::pair{&second, &secondSaw}}) {
        const engine::World& world = game->World();
        // Has to stop the test on failure, since the loop below indexes the lists without checking
        // their size.
        ASSERT_EQ(saw->activeWorlds.size(), 3u);
        for (size_t frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(game == &first ? "the first game's frame" : "the second game's frame");
            EXPECT_EQ(saw->activeWorlds[frame], &world);
            EXPECT_EQ(saw->idleManagers[frame], &Idle(*game));
            ASSERT_NE(saw->gameManagers[frame], nullptr);
            EXPECT_EQ(&saw->gameManagers[frame]->GetWorld(), &world);
            ASSERT_NE(saw->hapticsManagers[frame], nullptr);
            EXPECT_EQ(&saw->hapticsManagers[frame]->GetWorld(), &world);
        }
    }
    EXPECT_NE(firstSaw.hapticsManagers.front(), secondSaw.hapticsManagers.front());
}

TEST_F(TwoGames, MoneyAddedInOneGameIsSavedThereAndNowhereElse) {
    const float firstMoney = Idle(first).CurrentMoney();
    const float secondMoney = Idle(second).CurrentMoney();
    // The two sums differ so that the records can be told apart: from an equal start of 100 they
    // would end at 1100 and 105.
    Idle(first).MainCurrency()->AddAmount(1000.0f);
    Idle(second).MainCurrency()->AddAmount(5.0f);
    StepInTurns(30);
    EXPECT_FLOAT_EQ(Idle(first).CurrentMoney(), firstMoney + 1000.0f);
    EXPECT_FLOAT_EQ(Idle(second).CurrentMoney(), secondMoney + 5.0f);

    // Quitting saves at once, each game into its own data folder.
    first.engine.Shutdown();
    second.engine.Shutdown();
    // Both games have shut down before either record is read, so a save that went to the wrong
    // folder would already be there to find.
    const std::string firstRecord = ReadRecord(first);
    const std::string secondRecord = ReadRecord(second);
    const std::string firstAmount = SavedMoney(firstMoney + 1000.0f);
    const std::string secondAmount = SavedMoney(secondMoney + 5.0f);
    EXPECT_NE(firstRecord.find(firstAmount), std::string::npos) << firstRecord;
    EXPECT_EQ(firstRecord.find(secondAmount), std::string::npos) << firstRecord;
    EXPECT_NE(secondRecord.find(secondAmount), std::string::npos) << secondRecord;
    EXPECT_EQ(secondRecord.find(firstAmount), std::string::npos) << secondRecord;
}

}  // namespace
}  // namespace crownfield
