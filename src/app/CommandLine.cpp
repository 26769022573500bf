#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace crownfield {

namespace {

bool ParseSeconds(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0.0;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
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
            if (!value(text) || !ParseSeconds(text, options.seconds)) {
                return {std::nullopt, "--seconds needs a positive number of seconds"};
            }
        } else if (flag == "--seed") {
            uint64_t seed = 0;
            if (!value(text) || !ParseSeed(text, seed)) {
                return {std::nullopt, "--seed needs a whole number"};
            }
            options.seed = seed;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty()) {
                return {std::nullopt, "--data-dir needs a folder"};
            }
        } else {
            return {std::nullopt, "unknown option '" + flag + "'"};
        }
    }
    return {options, {}};
}

std::string UsageText() {
    return "Crownfield: an idle strategy game.\n"
           "\n"
           "usage: crownfield [options]\n"
           "\n"
           "  --help              show this text\n"
           "  --headless          run the game without a window, as fast as the machine allows,\n"
           "                      and print a summary at the end\n"
           "  --seconds N         how many seconds of game time a headless run lasts (default 10)\n"
           "  --seed S            seed the game's random numbers (reproducible headless runs)\n"
           "  --data-dir DIR      where the save record and the settings live\n"
           "                      (default: $XDG_DATA_HOME/crownfield)\n";
}

}  // namespace crownfield
