#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crownfield {

// A picture's or a window's size in pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// What the player or a script asked for on the command line.
struct LaunchOptions {
    static constexpr PixelSize kDefaultSize{1280, 720};
    static constexpr int kDefaultScreenshotFrames = 60;

    bool showHelp = false;
    bool headless = false;
    double seconds = 10.0;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshotFile;  // when set: render offscreen, write this PNG and quit
    int frames = kDefaultScreenshotFrames;
    PixelSize size = kDefaultSize;  // of the window, or of the screenshot
    std::string openDialog;         // developer aid: "settings", "levelup", "map", "clean" (the clean
                                    // screen) or "developer", opened once loading is done
    bool developerTools = false;    // a developer build's panel and cheats (make dev); refused elsewhere
    bool secondsGiven = false;      // --seconds was on the command line (an autoplay run has its own end)
    bool autoplay = false;          // the game plays itself through the player's input
    std::string recordFile;         // when set: every frame's input and frame time are written here
    std::string replayFile;         // when set: the session recorded in this file is played back
    bool replayAnyway = false;      // replay a record of another build, or the whole frames of a cut one
    std::string reportFile;         // when set: the run's pacing timeline is written here as JSON
};

struct ParseResult {
    std::optional<LaunchOptions> options;  // empty on error
    std::string error;                     // a message for the player when options is empty
};

// Reads the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace crownfield
