/*
 * Checks the controllers that show scene objects while a level lies in a range: one follows the
 * player's level, the other an upgrade's. Each test starts a scene with one decoration object,
 * changes the level and reads the object's own active flag straight away, without stepping a
 * frame. That is how the tests prove that the controllers react within the call that changes the
 * level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EconomyScene.h"
#include "idle/UpgradeController.h"
#include "idle/VisualLevelController.h"
#include "idle/VisualUpgradeController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;

// Both ends of a range belong to it, and a maximum of -1 leaves it open at the top.
struct RangeCase {
    int minLevel;
    int maxLevel;
    std::vector<bool> shownAtLevel;  // from level 0 on
};

// The list covers an open range, a closed one whose both ends are shown, and the smallest possible
// one, which shows level 0 only.
const std::vector<RangeCase> kRanges = {
    {2, -1, {false, false, true, true, true}},
    {1, 3, {false, true, true, true, false}},
    {0, 0, {true, false, false, false, false}},
};

// Without a level curve any XP locks the next level, so AddXp + LevelUp raises the level by one.
void RaisePlayerLevel(IdleManager& manager) {
    // AddXp alone only locks the level. The number changes when LevelUp confirms it, so both calls
    // are needed.
    manager.AddXp(1.0f);
    manager.LevelUp();
}

TEST(VisualLevelController, ShowsItsObjectsWhileThePlayersLevelIsInRange) {
    for (const RangeCase& range : kRanges) {
        SCOPED_TRACE(::testing::Message() << "range " << range.minLevel << ".." << range.maxLevel);
        // A new scene for every range, because the rounds below only raise the player's level and
        // the next range has to begin at 0 again.
        EconomyScene scene;
        auto& visual = scene.Add<VisualLevelController>("Visual");
        visual.SetLevelRange(range.minLevel, range.maxLevel);
        engine::SceneObject& decoration = scene.Object("Decoration");
        visual.AddShownObject(decoration);
        scene.Start();

        for (size_t level = 0; level < range.shownAtLevel.size(); ++level) {
            SCOPED_TRACE(::testing::Message() << "level " << level);
            // Guards the index: should a raise add no level or more than one, the flags would be
            // compared with the wrong entry. The raise comes last in the round so that level 0 is
            // checked too.
            ASSERT_EQ(scene.manager->CurrentLevel(), static_cast<int>(level));
            EXPECT_EQ(decoration.IsActiveSelf(), range.shownAtLevel[level]);
            RaisePlayerLevel(*scene.manager);
        }
    }
}

TEST(VisualLevelController, AtTheLevelLockItStillSeesTheOldLevel) {
    EconomyScene scene;
    auto& visual = scene.Add<VisualLevelController>("Visual");
    visual.SetLevelRange(1, -1);
    engine::SceneObject& decoration = scene.Object("Decoration");
    visual.AddShownObject(decoration);
    scene.Start();
    // Starts as true, so the expectation of false below also proves that the listener ran.
    bool shownAtLock = true;
    scene.manager->onLevelUp.AddListener([&] { shownAtLock = decoration.IsActiveSelf(); });

    // The level is announced at the lock, while its number is still 0, and the range begins at 1.
    // Listeners of onLevelUp therefore see the objects of the old level.
    scene.manager->AddXp(1.0f);
    EXPECT_FALSE(shownAtLock);
    EXPECT_FALSE(decoration.IsActiveSelf());
    scene.manager->LevelUp();
    EXPECT_TRUE(decoration.IsActiveSelf()) << "the confirmed level shows at once";
}

TEST(VisualLevelController, StopsFollowingWhileDisabled) {
    EconomyScene scene;
    auto& visual = scene.Add<VisualLevelController>("Visual");
    visual.SetLevelRange(1, -1);
    engine::SceneObject& decoration = scene.Object("Decoration");
    visual.AddShownObject(decoration);
    scene.Start();

    // The object is hidden at level 0. Level 1 would show it, so its staying hidden means the
    // change did not reach the disabled controller.
    visual.SetEnabled(false);
    RaisePlayerLevel(*scene.manager);
    EXPECT_FALSE(decoration.IsActiveSelf());
}

class VisualUpgrade : public ::testing::Test {
protected:
    // Leaves both upgrades at level 0 with the controller following the first. The range of 1 to 2
    // then hides the decoration at the beginning of every test.
    void SetUp() override {
        first = &Upgrade("first");
        second = &Upgrade("second");
        visual = &scene.Add<VisualUpgradeController>("Visual");
        visual->SetLevelRange(1, 2);
        visual->SetUpgrade(first);
        decoration = &scene.Object("Decoration");
        visual->AddShownObject(*decoration);
        scene.Start();
    }

    // A price of 1 against the scene's 100 money keeps the balance from deciding any of these
    // tests.
    UpgradeController& Upgrade(const char* id) {
        auto& upgrade = scene.Add<UpgradeController>(id);
        upgrade.SetId(id);
        upgrade.SetPrefix(id);
        upgrade.SetBasePrice(1.0f);
        return upgrade;
    }

    EconomyScene scene{100.0f};
    // Plain pointers to objects that the scene owns, null until SetUp has run.
    UpgradeController* first = nullptr;
    UpgradeController* second = nullptr;
    VisualUpgradeController* visual = nullptr;
    engine::SceneObject* decoration = nullptr;
};

TEST_F(VisualUpgrade, APurchaseUpdatesTheObjectsInTheSameCall) {
    EXPECT_FALSE(decoration->IsActiveSelf());
    ASSERT_TRUE(first->Upgrade());
    EXPECT_TRUE(decoration->IsActiveSelf());
    ASSERT_TRUE(first->Upgrade());
    ASSERT_TRUE(first->Upgrade());
    EXPECT_FALSE(decoration->IsActiveSelf()) << "level 3 is past the range";
}

TEST_F(VisualUpgrade, FollowsOnlyTheUpgradeSetLast) {
    // The second upgrade is still at 0, so the objects stay hidden. When the first then rises to
    // 1, they would appear if the controller still listened to it.
    visual->SetUpgrade(second);
    ASSERT_TRUE(first->Upgrade());
    EXPECT_FALSE(decoration->IsActiveSelf()) << "the old upgrade no longer drives the objects";
    ASSERT_TRUE(second->Upgrade());
    EXPECT_TRUE(decoration->IsActiveSelf());

    // Two purchases are needed: from level 1 the first leads to 2, which is still in range, and
    // only the second leads to 3, where a controller that still listened would hide the objects.
    visual->SetUpgrade(nullptr);
    ASSERT_TRUE(second->Upgrade());
    ASSERT_TRUE(second->Upgrade());
    EXPECT_TRUE(decoration->IsActiveSelf()) << "without an upgrade nothing changes";
}

// A negative minimum becomes 0, and a maximum below the minimum is raised to it, so 5..2 becomes
// 5..5. Only -1 means an open end: -4 is treated as a low number, and 3..-4 becomes 3..3.
TEST(VisualController, NormalisesItsLevelRange) {
    struct Case {
        int min;
        int max;
        int expectedMin;
        int expectedMax;
    };
    for (const Case& c : {Case{-3, -1, 0, -1}, Case{5, 2, 5, 5}, Case{2, 7, 2, 7}, Case{3, -4, 3, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
        // Stands alone without a scene, as setting the range must not depend on a world or a
        // started economy.
        VisualLevelController visual;
        visual.SetLevelRange(c.min, c.max);
        EXPECT_EQ(visual.MinLevel(), c.expectedMin);
        EXPECT_EQ(visual.MaxLevel(), c.expectedMax);
    }
}

}  // namespace
}  // namespace IdleFramework
