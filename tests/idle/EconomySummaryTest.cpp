/*
 * Checks the text lines that sum up an economy: the level first, then each currency's title and
 * amount, and no lines at all for a world without an economy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "idle/EconomyScene.h"
#include "idle/EconomySummary.h"
#include "idle/LevelModifierController.h"

namespace IdleFramework {
namespace {

using testing::EconomyScene;
using ::testing::ElementsAre;

TEST(EconomySummary, ShowsTheLevelFromOneThenEveryCurrencyInTheManagersOrder) {
    EconomyScene scene(250.0f);
    auto& curve = scene.Add<LevelModifierController>("LevelCurve");
    curve.SetBaseModifier(10.0f);
    scene.manager->SetLevelModifier(&curve);
    // Large enough to be shortened: 12340 is shown as 12.34K, while 250 stays as it is.
    scene.AddCurrency(std::make_shared<CurrencyData>("wood", "Wood", "icon_wood"), 12340.0f);
    scene.Start();
    EXPECT_THAT(EconomySummaryLines(scene.World()), ElementsAre("level: 1", "Money: 250", "Wood: 12.34K"));

    // The 10 xp match the base of 10 given to the curve above. Levelling up must change the level
    // line and leave the currency lines alone.
    scene.manager->AddXp(10.0f);
    scene.manager->LevelUp();
    EXPECT_THAT(EconomySummaryLines(scene.World()), ElementsAre("level: 2", "Money: 250", "Wood: 12.34K"));
}

TEST(EconomySummary, AWorldWithoutAnEconomyHasNoLines) {
    engine::Engine engine;
    engine.GetWorld().CreateObject("Something else");
    EXPECT_TRUE(EconomySummaryLines(engine.GetWorld()).empty());
}

}  // namespace
}  // namespace IdleFramework
