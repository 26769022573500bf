#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crownfield {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool showHelp = false;
    bool headless = false;
    double seconds = 10.0;
    std::optional<uint64_t> seed;
    std::string dataDir;
};

struct ParseResult {
    std::optional<LaunchOptions> options;  // empty on error
    std::string error;                     // a message for the player when options is empty
};

// Reads the arguments after the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace crownfield
