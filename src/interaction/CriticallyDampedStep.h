#pragma once

namespace crownfield {

// Moves `current` towards `target` by one step of a critically damped spring with no speed limit, in
// single precision. `velocity` is the spring's state between calls; `smoothTime` (at least 0.0001) is
// roughly the time it takes to arrive. Never overshoots: landing past the target stops on it.
float CriticallyDampedStep(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace crownfield
