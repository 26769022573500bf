/*
 * Sets both signals to be ignored for the whole process, trying the second even when the first is
 * refused; the result is true only if both succeeded.
 */
#include "engine/platform/ProcessSignals.h"

#include <csignal>
#include <string>

#include "engine/platform/Log.h"

namespace engine {

bool IgnoreSignalsThatInterruptWrites() {
    bool ignored = true;
    for (const auto& [signal, name] : {std::pair{SIGXFSZ, "SIGXFSZ"}, std::pair{SIGPIPE, "SIGPIPE"}}) {
        if (std::signal(signal, SIG_IGN) == SIG_ERR) {
            Log::Warning(std::string("Cannot ignore ") + name + "; a write it interrupts ends the game");
            ignored = false;
        }
    }
    return ignored;
}

}  // namespace engine
