#pragma once

namespace IdleFramework {

class ModifierController;

// Game-speed arithmetic for a speed, rate or timer that a component scales itself (the hero's walk speed,
// a timer that adds the frame time "scaled by the game's time scale"): the speed is the idle manager's
// current speed (the fast-forward speed while it is on), 1 without a manager. A missing modifier counts
// as 1. Tweens, delayed calls and game-time waits already follow the speed through the scales the idle
// manager sets every frame: a duration handed to them must not pass through these as well, or it would
// be scaled twice.

// speed × time × multiplier: a frame time or a rate turned into game time.
float ScaledTime(float time, float multiplier);
float ScaledTime(float time, const ModifierController* multiplier);

// delay / speed / multiplier: a wait or duration shortened as the game speeds up.
float ScaledDelay(float delay, float multiplier);
float ScaledDelay(float delay, const ModifierController* multiplier);

}  // namespace IdleFramework
