#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace engine::animation {

// Logs a warning the first time a key is seen and stays silent for it afterwards, so a mistake made
// every frame (a misspelt parameter name) shows once instead of flooding the log.
class OnceLog {
public:
    // True when this call logged.
    bool Warn(std::string_view key, std::string_view message) {
        if (!reported_.emplace(key).second)
            return false;
        Log::Warning(message);
        return true;
    }

private:
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine::animation
