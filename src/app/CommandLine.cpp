/*
 * Turns the program's arguments into launch options or a single error message. One pass over the
 * arguments checks each value by itself through the small parsers; only afterwards are the options
 * checked against each other, so their order on the command line does not matter. The first
 * problem found ends the work, and the half-filled options are dropped with it. Nothing here opens
 * a file or folder: names are only required not to be empty.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/platform/NumberText.h"
#include "game/GameSettings.h"

namespace crownfield {

namespace {

// Limits each side separately, not the area.
constexpr int kMaximumPixelSize = 8192;
constexpr int kMaximumFrames = 1000000;

// A headless run is counted in frames of 1/60 s: it lasts at least one, and at most as many as fit
// comfortably in a frame counter (about 116 days).
constexpr double kShortestRun = 1.0 / 60.0;
// At 60 frames a second this is 600 million frames, which still fits a 32-bit int.
constexpr double kLongestRun = 1.0e7;

// The whole text must be a number, so "10s" is refused because reading stops before the end. The
// lower limit is about 0.0165: 0.0166 passes and 0.016 does not. A NaN fails both comparisons and
// is refused too.
bool ParseSeconds(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = engine::ReadNumber(begin, end, out);
    // A hair below one frame still rounds to one (0.0166 for 1/60).
    return ec == std::errc() && ptr == end && out >= kShortestRun * 0.99 && out <= kLongestRun;
}

// Reading into an unsigned type refuses a minus sign, and a value beyond 64 bits gives an error
// code instead of wrapping round. Leading spaces and a plus sign are refused as well.
bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// `out` may be overwritten even when the answer is false: "0" stores 0 and then fails the range
// test, and "60x" stores 60 before the end test fails. Callers must therefore use it only after a
// true result, as ParseCommandLine does by giving up its options on failure.
bool ParsePositiveInt(std::string_view text, int maximum, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out > 0 && out <= maximum;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720. In "1280x720x2" the height text is
// "720x2", which fails as a number, and "x720" fails on its empty width. Only the lower-case
// letter separates.
bool ParseSize(const std::string& text, PixelSize& out) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos)
        return false;
    std::string_view view(text);
    return ParsePositiveInt(view.substr(0, cross), kMaximumPixelSize, out.width) &&
           ParsePositiveInt(view.substr(cross + 1), kMaximumPixelSize, out.height);
}

// A replay is the recorded session: its seed, length and input come from the record.
std::string CheckSessionCombinations(const LaunchOptions& options) {
    const bool replay = !options.replayFile.empty();
    const bool screenshot = !options.screenshotFile.empty();
    if (replay && !options.recordFile.empty())
        return "--replay and --record exclude each other";
    if (replay && options.autoplay)
        return "--replay and --autoplay exclude each other (the record holds the input)";
    // Tests whether a seed was given, not its value, so "--seed 0" conflicts with a replay as
    // well.
    if (replay && options.seed)
        return "--replay and --seed exclude each other (the record holds the seed)";
    // Needs the separate flag because `seconds` holds its default of 10 when the option is absent,
    // which looks the same as "--seconds 10".
    if (replay && options.secondsGiven)
        return "--replay and --seconds exclude each other (a replay lasts as long as its record)";
    if (options.replayAnyway && !replay)
        return "--replay-anyway only goes with --replay";
    // Autoplay is left out of this list on purpose: it may be combined with a screenshot, where
    // --frames sets the length.
    if (screenshot && (replay || !options.recordFile.empty() || !options.reportFile.empty()))
        return "--screenshot goes with none of --record, --replay and --report";
    return {};
}

// Runs the checks on the display options first and the session ones last; an empty answer means
// that no conflict was found. When several rules are broken, only the first one is reported.
std::string CheckCombinations(const LaunchOptions& options, bool framesGiven) {
    if (options.screenshotFile.empty() && framesGiven)
        return "--frames only goes with --screenshot";
    if (!options.screenshotFile.empty() && options.headless)
        return "--screenshot and --headless exclude each other";
    if (options.openDialog == "developer" && !options.developerTools)
        return "--open-dialog developer needs --developer-tools";
    return CheckSessionCombinations(options);
}

}  // namespace

// A repeated option simply overwrites the earlier one, so the last value wins. --help does not
// stop the loop: a wrong option beside it still gives an error instead of the help.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    bool framesGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the next argument as the value and moves `i` past it, so the loop does not read it
        // as an option. It does not look at the content: in "--record --headless" the file is
        // named "--headless". It returns false when the flag is the last argument, leaving `out`
        // as it was.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.showHelp = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--seconds") {
            options.secondsGiven = true;
            if (!value(text) || !ParseSeconds(text, options.seconds)) {
                return {std::nullopt, "--seconds needs a number of seconds from one frame (1/60) to " +
                                          std::to_string(static_cast<long long>(kLongestRun))};
            }
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--record") {
            if (!value(options.recordFile) || options.recordFile.empty()) {
                return {std::nullopt, "--record needs a file name for the record"};
            }
        } else if (flag == "--replay") {
            if (!value(options.replayFile) || options.replayFile.empty()) {
                return {std::nullopt, "--replay needs the file name of a record"};
            }
        } else if (flag == "--replay-anyway") {
            options.replayAnyway = true;
        } else if (flag == "--report") {
            if (!value(options.reportFile) || options.reportFile.empty()) {
                return {std::nullopt, "--report needs a file name for the JSON report"};
            }

        } else if (flag == "--seed") {
            // Read into a local first, so the optional is filled only by a valid seed and an empty
            // one keeps meaning that none was given.
            uint64_t seed = 0;
            if (!value(text) || !ParseSeed(text, seed)) {
                return {std::nullopt, "--seed needs a whole number"};
            }
            options.seed = seed;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) {
                return {std::nullopt, "--data-dir needs a folder"};
            }
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotFile) || options.screenshotFile.empty()) {
                return {std::nullopt, "--screenshot needs a file name for the PNG"};
            }
        } else if (flag == "--frames") {
            // Remembered apart from the number, since "--frames 60" equals the default and could
            // not be told from an absent option.
            framesGiven = true;
            if (!value(text) || !ParsePositiveInt(text, kMaximumFrames, options.frames)) {
                return {std::nullopt, "--frames needs a whole number of frames from 1 to " +
                                          std::to_string(kMaximumFrames)};
            }
        } else if (flag == "--size") {
            if (!value(text) || !ParseSize(text, options.size)) {
                return {std::nullopt, "--size needs WIDTHxHEIGHT in pixels, each from 1 to " +
                                          std::to_string(kMaximumPixelSize) + " (for example 1280x720)"};
            }
        } else if (flag == "--open-dialog") {
            // A new dialog name must be added to this test, to the message below and to the usage
            // text.
            if (!value(options.openDialog) ||
                (options.openDialog != "settings" && options.openDialog != "levelup" &&
                 options.openDialog != "map" && options.openDialog != "clean" &&
                 options.openDialog != "developer")) {
                return {std::nullopt,
                        "--open-dialog needs 'settings', 'levelup', 'map', 'clean' or 'developer'"};
            }
        } else if (flag == "--developer-tools") {
            // As this is the only place that sets the option, a build without the tools cannot
            // pass the check for the 'developer' dialog either.
            if (!GameSettings::kDeveloperToolsBuilt)
                return {std::nullopt,
                        "--developer-tools needs a developer build (make dev); this one has none"};
            options.developerTools = true;
        } else {
            return {std::nullopt, "unknown option '" + flag + "'"};
        }
    }
    // Waits for the end of the loop because a later argument can complete an earlier one, as in
    // "--open-dialog developer --developer-tools".
    if (std::string error = CheckCombinations(options, framesGiven); !error.empty())
        return {std::nullopt, error};
    return {options, {}};
}

// The defaults named here (10 seconds, 60 frames, 1280x720) are written by hand; they must change
// together with those in LaunchOptions.
std::string UsageText() {
    return "Crownfield: an idle strategy game.\n"
           "\n"
           "usage: crownfield [options]\n"
           "\n"
           "  --help              show this text\n"
           "  --headless          run the game without a window, as fast as the machine allows,\n"
           "                      and print a summary at the end\n"
           "  --seconds N         how long a headless run lasts, in frames of 1/60 s (default 10)\n"
           "  --seed S            seed the game's random numbers (reproducible headless runs)\n"
           "  --data-dir DIR      where the save record and the settings live\n"
           "                      (default: $XDG_DATA_HOME/crownfield)\n"
           "  --screenshot FILE   render the game offscreen (no display needed), write the last\n"
           "                      frame to FILE as a PNG and quit\n"
           "  --frames N          how many frames a screenshot run renders first (default 60)\n"
           "  --size WxH          the window's or the screenshot's size in pixels (default 1280x720)\n"
           "  --open-dialog NAME  developer aid: open the 'settings', 'levelup' or fast-travel 'map'\n"
           "                      dialog, switch to the 'clean' screen, or open the 'developer'\n"
           "                      panel (with --developer-tools), as soon as the game has loaded\n"
           "                      (for screenshots of the dialogs)\n"
           "  --developer-tools   a developer build only (make dev): the developer panel and its\n"
           "                      cheats, and the capture keys\n"
           "  --autoplay          the game plays itself through the player's input (headless, in\n"
           "                      the window, or rendered offscreen for --frames with --screenshot);\n"
           "                      a headless run ends when nothing is left to do, or after --seconds,\n"
           "                      and its summary lists the milestones reached\n"
           "  --record FILE       write every frame's input and frame time to FILE, with the seed and\n"
           "                      the saved progress the session started from\n"
           "  --replay FILE       play the session recorded in FILE back, headless or in the window\n"
           "                      (its data folder, by default $XDG_DATA_HOME/crownfield-replay, is\n"
           "                      set to the recorded start first)\n"
           "  --replay-anyway     replay a record made by another build of the game or on a changed\n"
           "                      level (it may drift), or the whole frames of a record cut short\n"
           "  --report FILE       write the run's pacing as JSON: a timeline every 10 s of game time\n"
           "                      (currencies, level, XP, tiles, buildings) and the milestones reached\n"
           "\n"
           "Without --headless or --screenshot the game opens a window; when no display is\n"
           "available it says so and runs headless instead.\n";
}

}  // namespace crownfield
