#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/KindRegistry.h"
#include "content/LevelLoader.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace crownfield::testing {

// The scene index a test level is built at.
inline constexpr int kTestLevelScene = 0;

// Loads `text` with `kinds` (failing the test on any load error) and builds it as the active scene of
// the engine's world, as the game builds its level when the game scene loads.
inline void BuildLevel(engine::Engine& engine, const KindRegistry& kinds, const std::string& text) {
    LevelLoadResult result = LevelLoader(kinds).LoadText(text);
    ASSERT_TRUE(result.Succeeded()) << result.ErrorText();
    engine::World& world = engine.GetWorld();
    world.Scenes().RegisterScene(kTestLevelScene, "Level",
                                 [&world, level = result.level](engine::Scene&) { level->Build(world); });
    ASSERT_NE(world.Scenes().LoadScene(kTestLevelScene), nullptr);
}

// Every error of loading `text` with `kinds`, one line each; a load with errors never yields a level.
inline std::vector<std::string> LoadErrors(const KindRegistry& kinds, const std::string& text) {
    const LevelLoadResult result = LevelLoader(kinds).LoadText(text);
    EXPECT_FALSE(result.Succeeded());
    std::vector<std::string> lines;
    for (const LevelError& error : result.errors)
        lines.push_back(error.ToString());
    return lines;
}

// One row of a table of bad levels: its name (the test's name), the level and exactly the errors it
// reports.
struct LevelErrorCase {
    const char* name;
    std::string level;
    std::vector<std::string> expected;
};

inline void PrintTo(const LevelErrorCase& c, std::ostream* out) {
    *out << c.name;
}

inline std::string LevelErrorCaseName(const ::testing::TestParamInfo<LevelErrorCase>& info) {
    return info.param.name;
}

}  // namespace crownfield::testing
