/*
 * Checks how the shared settings object is obtained: from the cached instance if there is one,
 * otherwise through the installed loader, and from defaults with a warning when the loader returns
 * null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/GameSettings.h"

namespace crownfield {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    // Loader and instance are static and would carry over into the next test. The first test's
    // loader also refers to a local vector, so it must not be called once that test has ended.
    void TearDown() override {
        GameSettings::SetLoader(nullptr);
        GameSettings::SetInstance(nullptr);
    }
};

TEST_F(GameSettingsTest, LoadsTheAssetNamedGameSettingsOnceAndKeepsIt) {
    std::vector<std::string> asked;
    GameSettings::SetLoader([&](std::string_view name) {
        asked.emplace_back(name);
        auto settings = std::make_shared<GameSettings>();
        settings->enableCheats = true;
        return settings;
    });
    // Empties the cache, so that the next Instance call has to ask the loader.
    GameSettings::SetInstance(nullptr);

    const std::shared_ptr<GameSettings> first = GameSettings::Instance();
    EXPECT_TRUE(first->enableCheats);
    EXPECT_EQ(GameSettings::Instance(), first);
    // One entry after two calls: the second was served from the cache.
    EXPECT_EQ(asked, std::vector<std::string>{"GameSettings"});
}

TEST_F(GameSettingsTest, WithoutAnAssetTheDefaultsServeWithAWarning) {
    GameSettings::SetLoader([](std::string_view) { return nullptr; });
    GameSettings::SetInstance(nullptr);
    engine::LogCapture log;

    const std::shared_ptr<GameSettings> settings = GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->enableCheats);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'GameSettings'"));
}

}  // namespace
}  // namespace crownfield
