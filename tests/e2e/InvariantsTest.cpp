#include <gtest/gtest.h>

#include "DefaultLevelGame.h"
#include "engine/platform/LogCapture.h"
#include "idle/CurrencyController.h"
#include "idle/IdleManager.h"

namespace crownfield {
namespace {

using testing::DefaultLevelGame;

// The check after every frame that long runs rely on: a broken rule is logged with its frame and counted
// once per frame it stays broken, and a healthy game counts nothing.
TEST(GameInvariants, ABrokenRuleIsLoggedWithItsFrameAndCountedEachFrame) {
    if (!GameHost::kChecksInvariants)
        GTEST_SKIP() << "a build without debug checks";
    DefaultLevelGame game;
    engine::LogCapture log;
    game.Step(30);
    EXPECT_EQ(game.Host().InvariantViolations(), 0);

    IdleFramework::IdleManager::Instance()->MainCurrency()->SetAmount(-5.0f);
    game.Step(3);
    EXPECT_EQ(game.Host().InvariantViolations(), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Invariant] frame "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Money is -5: a currency is never negative"));
}

}  // namespace
}  // namespace crownfield
