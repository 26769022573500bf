/*
 * Checks the function that lists the broken economy rules of a world, with one text for an
 * offending currency and an empty list for a healthy economy or a world that has none. The tests
 * set the money amount directly and read the list back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "idle/EconomyInvariants.h"
#include "idle/EconomyScene.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EconomyInvariants, ACurrencyNegativeOrNotFiniteBreaksTheRulesAndZeroDoesNot) {
    EconomyScene scene(250.0f);
    EXPECT_THAT(EconomyInvariantProblems(scene.World()), IsEmpty()) << "nothing loaded yet";
    scene.Start();
    EXPECT_THAT(EconomyInvariantProblems(scene.World()), IsEmpty());

    // Minus the smallest normal float shows that there is no tolerance below zero. SetAmount
    // accepts these values as they are, so it is the invariant check that has to notice them.
    for (const float bad :
         {-5.0f, -std::numeric_limits<float>::min(), std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity()}) {
        scene.money->SetAmount(bad);
        EXPECT_EQ(EconomyInvariantProblems(scene.World()).size(), 1u) << bad;
    }
    scene.money->SetAmount(-5.0f);
    EXPECT_THAT(EconomyInvariantProblems(scene.World()),
                ElementsAre("Money is -5: a currency is never negative or not finite"));
    scene.money->SetAmount(0.0f);
    EXPECT_THAT(EconomyInvariantProblems(scene.World()), IsEmpty());
}

TEST(EconomyInvariants, AWorldWithoutAnEconomyHasNoProblems) {
    engine::Engine engine;
    engine.GetWorld().CreateObject("Something else");
    EXPECT_THAT(EconomyInvariantProblems(engine.GetWorld()), IsEmpty());
}

}  // namespace
}  // namespace IdleFramework
