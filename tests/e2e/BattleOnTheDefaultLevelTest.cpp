/*
 * Plays two scenarios from start to end on the default level, moving the hero by touch and letting
 * the game run frame by frame. The first recruits at the barrack, unlocks tile e5, draws the camp
 * into a fight, waits for a kill and then leaves; each stage starts from the state the one before
 * it left, so their order matters. The second runs two games in turn over the same data folder and
 * compares recruits, money and camp after the restart. The fixture holds that folder and the
 * time-limited walking and waiting loops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefaultLevelGame.h"
#include "engine/core/World.h"
#include "engine/platform/TempFolder.h"
#include "idle/IdleManager.h"
#include "military/StyleController.h"
#include "military/army/BarrackController.h"
#include "military/army/BattleManager.h"
#include "military/army/FormationController.h"
#include "military/army/SoldierAttackState.h"
#include "military/army/SoldierDefendPlayerState.h"
#include "military/army/SoldierFormationState.h"
#include "save/SavedEntityImplementation.h"
#include "tiles/TileController.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

// The cast gives null when the current state is of another type or there is none, so both cases
// answer false; a state derived from T also counts.
template <class T>
bool IsIn(const SoldierController& soldier) {
    return dynamic_cast<const T*>(soldier.GetStateMachine()->CurrentState()) != nullptr;
}

// Height is dropped, so slopes don't count: (3, 9, 4) is 5 from the origin. The vectors are
// copies, so the caller's keep their y.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    a.y = b.y = 0.0f;
    return engine::Vector3::Distance(a, b);
}

TileController* Tile(engine::World& world, const std::string& id) {
    for (TileController* tile : world.FindObjectsOfType<TileController>(true))
        if (tile->GetId() == id)
            return tile;
    return nullptr;
}

// The formation of the enemy camp: the one whose soldiers are not the player's.
FormationController* Camp(engine::World& world) {
    // Only the first soldier is looked at, and a formation without soldiers is skipped, so the
    // camp can be found only once it has been filled.
    for (FormationController* formation : world.FindObjectsOfType<FormationController>(true))
        if (!formation->Soldiers().empty() && !formation->Soldiers()[0]->IsFriendly())
            return formation;
    return nullptr;
}

// The default level played with the joystick: the barrack by the start, the red camp on e5.
class BattleOnTheDefaultLevel : public ::testing::Test {
protected:
    // Games built from these options within one test share its folder, which is how the second
    // game finds what the first one saved.
    GameHostOptions Options() const {
        GameHostOptions options;
        options.dataFolder = folder.Path();
        return options;
    }

    // Holds the finger towards `target` until the hero is within `reach` of it, `stop()` holds or
    // `seconds` passed, then lifts it; true when it got there or stopped.
    template <class Condition>
    static bool WalkTo(DefaultLevelGame& game, engine::Vector3 target, float reach, float seconds,
                       Condition stop) {
        game.Press(kTouch);
        bool stopped = false;
        // Time is counted at 60 frames a second, so 10 seconds are 600 rounds. The loop has no
        // step of its own and relies on HoldAt to advance the game.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            stopped = stop();
            if (stopped || FlatDistance(game.HeroPosition(), target) <= reach)
                break;
            // The direction is worked out anew each frame from where the hero is now. World x and
            // z become screen x and y, and normalizing keeps the drag at 60 pixels: a way of (3,
            // 4) holds the finger at (676, 348).
            const engine::Vector3 way = target - game.HeroPosition();
            game.HoldAt(kTouch + engine::Vector2{way.x, way.z}.Normalized() * kDragPixels);
        }
        // Every way out of the loop passes here; otherwise the finger would stay down during the
        // steps that follow.
        game.Lift(kTouch);
        // The extra 0.5 allows for movement after the last check: with a reach of 0.8, ending 1.3
        // away still counts as arrived, even when the time ran out.
        return stopped || FlatDistance(game.HeroPosition(), target) <= reach + 0.5f;
    }
    static bool WalkTo(DefaultLevelGame& game, engine::Vector3 target, float reach, float seconds) {
        return WalkTo(game, target, reach, seconds, [] { return false; });
    }
    template <class Condition>
    static bool StepUntil(DefaultLevelGame& game, Condition done, float seconds) {
        // The condition is tested before each step, so one that already holds costs no frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(); ++frame)
            game.Step();
        // Asked once more, so that a condition met by the very last step still counts; `done` must
        // therefore bear repeated calls.
        return done();
    }
    // Skips empty slots and the dead. Callers fetch the list anew at each stage, because recruits
    // can fall in between.
    static std::vector<SoldierController*> Living(const BarrackController& barrack) {
        std::vector<SoldierController*> living;
        for (const auto& soldier : barrack.Soldiers())
            if (soldier && !soldier->IsDead())
                living.push_back(soldier.Get());
        return living;
    }

    engine::TempFolder folder;
};

// Standing in the barrack's zone recruits to the cap; at the camp the red soldiers attack the hero, the
// recruits are called and fight, and a kill pays the camp's money and XP; once the hero has left, the
// recruits go back to their formation.
TEST_F(BattleOnTheDefaultLevel, RecruitsToTheCapThenFightTheCampAndComeBack) {
    DefaultLevelGame game(Options());
    engine::World& world = game.World();
    auto* barrack = world.FindObjectOfType<BarrackController>();
    BattleManager* battle = BattleManager::In(world);
    IdleFramework::IdleManager* idle = IdleFramework::IdleManager::Instance();
    ASSERT_NE(barrack, nullptr);
    ASSERT_NE(battle, nullptr);
    IdleFramework::CurrencyController* money = idle->MainCurrency();
    IdleFramework::CurrencyController* soldiers = idle->GetCurrency("soldiers");
    ASSERT_NE(soldiers, nullptr);
    const float startingMoney = money->Amount();

    ASSERT_TRUE(WalkTo(game, barrack->GetTransform().GetPosition(), 0.8f, 10.0f)) << "walked into the zone";
    ASSERT_TRUE(StepUntil(
        game, [&] { return barrack->HasMaxSoldiers(); }, 15.0f));
    EXPECT_FLOAT_EQ(soldiers->Amount(), 5.0f);
    // Five recruits at 25 each: a start of 200 would leave 75.
    EXPECT_FLOAT_EQ(money->Amount(), startingMoney - 5 * 25.0f);
    EXPECT_EQ(barrack->CountLabel()->GetText(), "5/5");
    game.StepSeconds(6.0f);
    for (SoldierController* recruit : Living(*barrack)) {
        EXPECT_TRUE(recruit->IsFriendly());
        EXPECT_LT(FlatDistance(recruit->GetTransform().GetPosition(), recruit->FormationPosition()), 1.5f)
            << "marched into the formation";
    }

    TileController* camp = Tile(world, "e5");
    ASSERT_NE(camp, nullptr);
    camp->Unlock();
    // Gives the camp time to appear, since Camp finds no formation that is still empty.
    game.StepSeconds(0.5f);
    FormationController* enemies = Camp(world);
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->Soldiers().size(), 6u);
    // The unlock's XP may wait for its level-up; the player confirms it, so the kill's XP counts.
    if (idle->IsLevelLocked())
        idle->LevelUp();
    // The kill adds 10 XP, and the gain is measured as a plain difference, so the level must not
    // fill up on the way. At 40 of 50 XP exactly 10 are left, and the test stops here.
    ASSERT_GT(idle->CurrentLevelXp() - idle->CurrentXp(), 10.0f);
    struct Kill {
        float moneyBefore;
        float money;
        float xpBefore;
        float xp;
    };
    std::vector<Kill> kills;
    float lastMoney = money->Amount();
    float lastXp = idle->CurrentXp();
    // Samples both amounts at the start of each frame, so a reward paid earlier in the same frame
    // than the damage listener still shows in the difference.
    game.engine.AddFrameStartHook([&](float) {
        lastMoney = money->Amount();
        lastXp = idle->CurrentXp();
    });
    // The amounts are read inside the listener, so the reward must already be paid when it is
    // called.
    for (const auto& enemy : enemies->Soldiers())
        enemy->Damageable()->OnDamage.AddListener([&](DamageableCharacter&, const DamageEventArgs& args) {
            if (args.killed)
                kills.push_back({lastMoney, money->Amount(), lastXp, idle->CurrentXp()});
        });

    // The hall stands between its zone and the camp: the hero goes round it on its west side.
    const engine::Vector3 front = enemies->GetTransform().GetPosition() + engine::Vector3{0.0f, 0.0f, -4.0f};
    // Shares the barrack's z, so the first leg runs mostly along x and the second turns towards
    // the camp.
    const engine::Vector3 pastTheHall{7.0f, 0.0f, barrack->GetTransform().GetPosition().z};
    ASSERT_TRUE(WalkTo(game, pastTheHall, 0.8f, 10.0f));
    ASSERT_TRUE(WalkTo(game, front, 0.5f, 15.0f, [&] { return battle->HasAttackers(); }));
    // The walk also succeeds when the hero arrives unattacked, so the attack itself is awaited
    // here.
    ASSERT_TRUE(StepUntil(
        game, [&] { return battle->HasAttackers(); }, 5.0f))
        << "the camp attacks the hero";
    // The bound follows the actual warp position: if that is 3 from the hero, each recruit must be
    // within 4.
    const float warp = FlatDistance(battle->GetSoldierWarpPosition(), game.HeroPosition());
    for (SoldierController* recruit : Living(*barrack)) {
        EXPECT_TRUE(IsIn<SoldierDefendPlayerState>(*recruit) || IsIn<SoldierAttackState>(*recruit));
        EXPECT_LT(FlatDistance(recruit->GetTransform().GetPosition(), game.HeroPosition()), warp + 1.0f)
            << "called from the barrack to the hero's side";
    }
    ASSERT_TRUE(StepUntil(
        game, [&] { return !kills.empty(); }, 30.0f))
        << "a kill";
    // Only the first kill is checked; a second one in the same frame would have the first one's
    // reward in its difference.
    EXPECT_FLOAT_EQ(kills[0].money - kills[0].moneyBefore, 10.0f);
    EXPECT_FLOAT_EQ(kills[0].xp - kills[0].xpBefore, 10.0f);

    // Neither this wait nor the walk after it is asserted; the outcome is judged by the recruits'
    // return below.
    StepUntil(
        game, [&] { return game.hero->Controllable(); }, 10.0f);
    WalkTo(game, {0.0f, 0.0f, -4.0f}, 1.0f, 15.0f);
    // The living are collected on every call, as recruits may still die on the way. An empty list
    // answers false, so a wiped-out squad fails instead of passing for want of anyone to check.
    const auto backInFormation = [&] {
        const std::vector<SoldierController*> living = Living(*barrack);
        if (battle->HasAttackers() || living.empty())
            return false;
        for (SoldierController* recruit : living)
            if (!IsIn<SoldierFormationState>(*recruit) || recruit->HasValidTarget() ||
                FlatDistance(recruit->GetTransform().GetPosition(), recruit->FormationPosition()) > 1.5f)
                return false;
        return true;
    };
    EXPECT_TRUE(StepUntil(game, backInFormation, 60.0f)) << "the living recruits are back in their formation";
}

// Quit and start again: the recruits come back from their count into the formation, a killed camp
// soldier stays dead, nothing is paid twice, and a captured soldier shows the player's style at once.
TEST_F(BattleOnTheDefaultLevel, RecruitsAndTheCampSurviveARestartAsTheyWere) {
    // Declared outside the block, because these values must outlive the first game.
    float moneyLeft = 0.0f;
    std::string capturedId;
    {
        // The end of this block destroys the first game before the second one opens the same
        // folder; that is the quit.
        DefaultLevelGame game(Options());
        auto* barrack = game.World().FindObjectOfType<BarrackController>();
        barrack->Recruit();
        barrack->Recruit();
        Tile(game.World(), "e5")->Unlock();
        game.StepSeconds(0.5f);
        FormationController* enemies = Camp(game.World());
        ASSERT_NE(enemies, nullptr);
        enemies->Soldiers()[0]->Damageable()->Damage(100);
        SoldierController& captured = *enemies->Soldiers()[2];
        // The id is kept, not the pointer or the index, since the soldier has to be recognized
        // among the second game's new objects.
        capturedId = captured.GetObject().GetComponent<SavedEntityImplementation>()->Id();
        captured.GetObject().GetComponent<StyleController>()->SetCaptured(true);
        game.StepSeconds(0.5f);
        // Read after the steps that follow the kill and the recruiting, so their effects on the
        // money are already in the amount compared after the restart.
        moneyLeft = IdleFramework::IdleManager::Instance()->MainCurrency()->Amount();
    }
    DefaultLevelGame game(Options());
    // A single frame leaves no time to march, so the recruits have to be placed in formation on
    // loading. The distance below is taken from the formation's center, hence the wider 2.5.
    game.Step();
    auto* barrack = game.World().FindObjectOfType<BarrackController>();
    ASSERT_EQ(barrack->NumSoldiers(), 2);
    const engine::Vector3 formation = barrack->Formation()->GetTransform().GetPosition();
    for (const auto& recruit : barrack->Soldiers())
        EXPECT_LT(FlatDistance(recruit->GetTransform().GetPosition(), formation), 2.5f)
            << "placed in formation";
    EXPECT_FLOAT_EQ(IdleFramework::IdleManager::Instance()->MainCurrency()->Amount(), moneyLeft);

    FormationController* enemies = Camp(game.World());
    ASSERT_NE(enemies, nullptr);
    std::vector<std::string> standing;
    for (const auto& enemy : enemies->Soldiers()) {
        const std::string id = enemy->GetObject().GetComponent<SavedEntityImplementation>()->Id();
        standing.push_back(id);
        const StyleController* looks = enemy->GetObject().GetComponent<StyleController>();
        EXPECT_EQ(looks->GetStyleData()->name, id == capturedId ? "player" : "red") << id;
    }
    // Compares order as well as content: five ids remain of a camp that the other test counts as
    // six, so a revived or doubled soldier would fail here.
    EXPECT_EQ(standing, (std::vector<std::string>{"soldier:red.1", "soldier:red.2", "soldier:red.3",
                                                  "soldier:red.4", "soldier:red.5"}));
}

}  // namespace
}  // namespace crownfield
