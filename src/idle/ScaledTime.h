#pragma once

namespace IdleFramework {

class ModifierController;

// Game-speed arithmetic for every timed action: the speed is the idle manager's current speed (the
// fast-forward speed while it is on), 1 without a manager. A missing modifier counts as 1.

// speed × time × multiplier: a frame time or a rate turned into game time.
float ScaledTime(float time, float multiplier);
float ScaledTime(float time, const ModifierController* multiplier);

// delay / speed / multiplier: a wait or duration shortened as the game speeds up.
float ScaledDelay(float delay, float multiplier);
float ScaledDelay(float delay, const ModifierController* multiplier);

}  // namespace IdleFramework
