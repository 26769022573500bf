/*
 * Scales times up and delays down by the game speed and a multiplier; the modifier overloads turn
 * a null into 1 and forward to the float versions.
 */
#include "idle/ScaledTime.h"

#include "idle/IdleManager.h"
#include "idle/ModifierController.h"

namespace IdleFramework {
namespace {

float GameSpeed() {
    const IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->CurrentSpeed() : 1.0f;
}

float ValueOf(const ModifierController* modifier) {
    return modifier != nullptr ? modifier->CurrentModifier() : 1.0f;
}

}  // namespace

float ScaledTime(float time, float multiplier) {
    return GameSpeed() * time * multiplier;
}

float ScaledTime(float time, const ModifierController* multiplier) {
    return ScaledTime(time, ValueOf(multiplier));
}

// At speed 2 and multiplier 1.5, a delay of 3 becomes 3 / 2 / 1.5 = 1.
float ScaledDelay(float delay, float multiplier) {
    return delay / GameSpeed() / multiplier;
}

float ScaledDelay(float delay, const ModifierController* multiplier) {
    return ScaledDelay(delay, ValueOf(multiplier));
}

}  // namespace IdleFramework
