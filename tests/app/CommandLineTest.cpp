#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace crownfield {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    ParseResult result =
        ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_DOUBLE_EQ(result.options->seconds, 2.5);
    EXPECT_EQ(result.options->seed, 42u);
    EXPECT_EQ(result.options->dataDir, "/tmp/x");
    EXPECT_FALSE(result.options->showHelp);
}

TEST(CommandLine, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* messagePart;
    };
    for (const Case& c : {
             Case{{"--fly"}, "unknown option '--fly'"},
             Case{{"--seconds"}, "--seconds"},
             Case{{"--seconds", "abc"}, "--seconds"},
             Case{{"--seconds", "-3"}, "--seconds"},
             Case{{"--seconds", "inf"}, "--seconds"},
             Case{{"--seed", "1.5"}, "--seed"},
             Case{{"--data-dir"}, "--data-dir"},
         }) {
        ParseResult result = ParseCommandLine(c.arguments);
        EXPECT_FALSE(result.options.has_value()) << c.arguments.front();
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
    }
}

TEST(CommandLine, UsageListsEveryFlag) {
    std::string usage = UsageText();
    for (const char* flag : {"--help", "--headless", "--seconds", "--seed", "--data-dir"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace crownfield
