/*
 * Stands in for a vibration motor by logging each pulse.
 */
#include "game/HapticsBackend.h"

#include "engine/platform/Log.h"

namespace crownfield {

void LoggingHapticsBackend::MediumImpact() {
    engine::Log::Debug("[Haptics] medium impact");
}

}  // namespace crownfield
