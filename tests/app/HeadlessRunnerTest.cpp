#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "engine/runtime/Engine.h"

namespace crownfield {
namespace {

// The summary knows no subsystem: it prints the frames and times, then the registered lines in the
// order they were registered, read from the world that ran.
TEST(HeadlessRunner, EndsWithTheRegisteredLinesReadFromTheWorldThatRan) {
    engine::Engine engine;
    engine.GetWorld().CreateObject("Castle");
    SummaryLines lines;
    const engine::World* seen = nullptr;
    lines.Add([&seen](const engine::World& world) {
        seen = &world;
        return std::vector<std::string>{"castle: " +
                                        std::string(world.FindObjectByName("Castle") ? "yes" : "no")};
    });
    lines.Add([](const engine::World&) { return std::vector<std::string>{}; });
    lines.Add([](const engine::World&) { return std::vector<std::string>{"a: 1", "b: 2"}; });

    const HeadlessSummary summary = HeadlessRunner(engine, lines).Run(0.5);
    EXPECT_EQ(seen, &engine.GetWorld());
    EXPECT_EQ(summary.frames, 30);
    const std::string text = summary.ToText();
    EXPECT_EQ(text.rfind("frames: 30\ngame time: 0.50 s\nwall time: ", 0), 0u) << text;
    const std::string tail = "castle: yes\na: 1\nb: 2\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

}  // namespace
}  // namespace crownfield
