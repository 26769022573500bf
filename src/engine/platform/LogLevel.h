#pragma once

#include <string_view>

namespace engine {

// Ordered by severity: a minimum level lets through itself and everything after it.
enum class LogLevel { Debug, Info, Warning, Error };

constexpr std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

}  // namespace engine
