/*
 * Pins down which command lines ParseCommandLine accepts, which it refuses, and which flags
 * UsageText mentions. A parse gives either filled options or no options and an error text, so the
 * accepting tests print the error when the options are missing. The refusing tests compare only a
 * part of the message, which leaves the rest of the wording free to change. Flags are tested alone
 * and in pairs, because several are valid only with, or only without, another one.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace crownfield {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    // The list holds the arguments alone, without the program name in front. A flag and its value
    // are two separate entries, and switches such as --headless take no value.
    ParseResult result =
        ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_DOUBLE_EQ(result.options->seconds, 2.5);
    EXPECT_EQ(result.options->seed, 42u);
    EXPECT_EQ(result.options->dataDir, "/tmp/x");
    EXPECT_FALSE(result.options->showHelp);
}

TEST(CommandLine, ReadsTheScreenshotFlags) {
    ParseResult result =
        ParseCommandLine({"--screenshot", "shot.png", "--frames", "30", "--size", "640x360"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_EQ(result.options->screenshotFile, "shot.png");
    EXPECT_EQ(result.options->frames, 30);
    EXPECT_EQ(result.options->size, (PixelSize{640, 360}));

    // The game playing itself, rendered offscreen as in the window.
    result = ParseCommandLine({"--screenshot", "shot.png", "--frames", "600", "--autoplay"});
    // Autoplay is the mode that may join a screenshot; --headless, --record, --replay and --report
    // are refused beside it further down.
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->autoplay);
}

TEST(CommandLine, ScreenshotDefaultsToSixtyFramesAtTheDefaultSize) {
    // Neither --frames nor --size is given, so both values checked here are the parser's own
    // defaults.
    ParseResult result = ParseCommandLine({"--screenshot", "shot.png"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_EQ(result.options->frames, 60);
    EXPECT_EQ(result.options->size, (PixelSize{1280, 720}));
    EXPECT_EQ(ParseCommandLine({}).options->screenshotFile, "");
}

TEST(CommandLine, ReadsTheSessionFlags) {
    ParseResult result = ParseCommandLine(
        {"--headless", "--autoplay", "--seconds", "90", "--record", "run.rec", "--report", "pacing.json"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->autoplay);
    // secondsGiven tells a length the user asked for from the default one, which the number in
    // `seconds` alone cannot show.
    EXPECT_TRUE(result.options->secondsGiven);
    EXPECT_EQ(result.options->recordFile, "run.rec");
    EXPECT_EQ(result.options->reportFile, "pacing.json");

    // --replay-anyway is valid here because --replay stands beside it; on its own it is refused.
    result = ParseCommandLine({"--replay", "bug.rec", "--replay-anyway"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_EQ(result.options->replayFile, "bug.rec");
    EXPECT_TRUE(result.options->replayAnyway);
    EXPECT_FALSE(result.options->secondsGiven)
        << "an autoplay run without --seconds lasts as long as it has work";
}

TEST(CommandLine, SizeAlsoSetsTheWindow) {
    // There is no --screenshot here: --size is valid by itself, unlike --frames, which is refused
    // without a screenshot.
    ParseResult result = ParseCommandLine({"--size", "800x600"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_EQ(result.options->size, (PixelSize{800, 600}));
}

// Each case pairs a command line with a piece of text its error must contain. Where only the
// flag's name is listed, the test asks no more than that the message points at the right flag.
TEST(CommandLine, RefusesBadInputWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        const char* messagePart;
    };
    // The cases cover unknown flags, missing values, values that are malformed or out of range,
    // and flags that contradict or need each other. For the long run, 1e18 seconds at 60 frames a
    // second would be 6e19 frames, more than a signed 64-bit count can hold (about 9.2e18). "inf"
    // is listed because common number readers take it as a valid floating-point value.
    for (const Case& c : {
             Case{{"--fly"}, "unknown option '--fly'"},
             Case{{"--seconds"}, "--seconds"},
             Case{{"--seconds", "abc"}, "--seconds"},
             Case{{"--seconds", "-3"}, "--seconds"},
             Case{{"--seconds", "inf"}, "--seconds"},
             // Too long to count in frames, or too short for one frame: nothing would run.
             Case{{"--seconds", "1e18"}, "--seconds needs a number of seconds from one frame"},
             Case{{"--seconds", "1e-9"}, "--seconds needs a number of seconds from one frame"},
             Case{{"--seconds", "0"}, "--seconds"},
             Case{{"--seed", "1.5"}, "--seed"},
             Case{{"--data-dir"}, "--data-dir"},
             Case{{"--screenshot"}, "--screenshot needs a file name"},
             Case{{"--screenshot", "a.png", "--frames", "0"}, "--frames needs a whole number"},
             Case{{"--screenshot", "a.png", "--frames", "2.5"}, "--frames needs a whole number"},
             Case{{"--screenshot", "a.png", "--frames"}, "--frames needs a whole number"},
             Case{{"--frames", "10"}, "--frames only goes with --screenshot"},
             Case{{"--screenshot", "a.png", "--headless"}, "exclude each other"},
             Case{{"--record"}, "--record needs a file name"},
             Case{{"--replay"}, "--replay needs the file name of a record"},
             Case{{"--report"}, "--report needs a file name for the JSON report"},
             Case{{"--replay", "a.rec", "--record", "b.rec"}, "--replay and --record exclude each other"},
             Case{{"--replay", "a.rec", "--autoplay"}, "--replay and --autoplay exclude each other"},
             Case{{"--replay", "a.rec", "--seed", "3"}, "the record holds the seed"},
             Case{{"--replay", "a.rec", "--seconds", "3"}, "a replay lasts as long as its record"},
             Case{{"--replay-anyway"}, "--replay-anyway only goes with --replay"},
             Case{{"--screenshot", "a.png", "--record", "a.rec"}, "--screenshot goes with none of"},
             Case{{"--screenshot", "a.png", "--replay", "a.rec"}, "--screenshot goes with none of"},
             Case{{"--screenshot", "a.png", "--report", "a.json"}, "--screenshot goes with none of"},
             Case{{"--open-dialog", "cheats"},
                  "--open-dialog needs 'settings', 'levelup', 'map', 'clean' or 'developer'"},
             Case{{"--open-dialog", "developer"}, "--open-dialog developer needs --developer-tools"},
         }) {
        ParseResult result = ParseCommandLine(c.arguments);
        // front() needs a non-empty list, so a new case must have at least one argument.
        EXPECT_FALSE(result.options.has_value()) << c.arguments.front();
        EXPECT_NE(result.error.find(c.messagePart), std::string::npos) << result.error;
    }
}

// The tests are a build with developer tools; a player's build refuses the flag.
TEST(CommandLine, DeveloperToolsOpenTheirPanelOnlyWhenAsked) {
    // The panel can be opened only together with --developer-tools; the same dialog without that
    // flag is among the refused cases above.
    ParseResult result = ParseCommandLine({"--developer-tools", "--open-dialog", "developer"});
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.options->developerTools);
    EXPECT_EQ(result.options->openDialog, "developer");
    EXPECT_FALSE(ParseCommandLine({}).options->developerTools);
}

TEST(CommandLine, AcceptsRunsFromOneFrameToMonths) {
    // The shortest value lies just under one frame: 0.0166 s times 60 is 0.996, so the lower limit
    // has to leave room for a frame length the user rounded down. The longest, 10000000 s, is
    // about 115 days or 600 million frames, which still fits a 32-bit int.
    for (const char* seconds : {"0.0166", "0.02", "36000", "10000000"}) {
        ParseResult result = ParseCommandLine({"--headless", "--seconds", seconds});
        ASSERT_TRUE(result.options.has_value()) << seconds << ": " << result.error;
        EXPECT_GT(result.options->seconds, 0.0);
    }
}

TEST(CommandLine, RefusesBadSizes) {
    // A size must be two positive whole numbers joined by a lower-case x, with nothing before,
    // between or after them. The empty text counts as a bad value here, and gets the same message
    // as the others.
    for (const char* size : {"", "1280", "1280x", "x720", "1280x720x2", "0x720", "1280x0", "-5x5", "12.5x10",
                             "1280X720", " 1280x720", "9000x100", "abcxdef"}) {
        ParseResult result = ParseCommandLine({"--screenshot", "a.png", "--size", size});
        EXPECT_FALSE(result.options.has_value()) << "'" << size << "'";
        EXPECT_NE(result.error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << result.error;
    }
    // 8192 is still accepted while 9000 above is not, so the upper limit for the width lies
    // between them. A height of 1 shows that very flat sizes are fine.
    EXPECT_TRUE(ParseCommandLine({"--size", "8192x1"}).options.has_value());
}

TEST(CommandLine, UsageListsEveryFlag) {
    // The list is kept by hand: a new flag is covered only once it is added here.
    std::string usage = UsageText();
    for (const char* flag : {"--help", "--headless", "--seconds", "--seed", "--data-dir", "--screenshot",
                             "--frames", "--size", "--autoplay", "--record", "--replay", "--replay-anyway",
                             "--report", "--open-dialog", "--developer-tools"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace crownfield
