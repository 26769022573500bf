#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenBase;

// Owns every live tween and advances them once per frame, in the order they were created. Each Engine
// owns one in its world's services; every tween creation function adds to the active world's (see
// ActiveWorld).
//
// A tween's first step comes in the first update after its creation, and in the same update when it is
// created during one (from a callback): it is appended to the list being walked. That step applies the
// start value and consumes no time (see TweenBase).
//
// The global time scale is the game speed as tweens see it: every tween and delayed call advances by the
// engine clock's frame time times this scale, unless it ignores the time scale and runs on real time (then
// neither the game speed nor a paused clock holds it). The game sets the scale; it is 1 until then.
class TweenEngine {
public:
    static constexpr uint64_t kDefaultRandomSeed = 0x5EED5EEDull;

    TweenEngine() = default;
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Tweens advance by `deltaTime` times the global time scale, or by `realDeltaTime` when they ignore
    // the time scale. Calling it again from inside a callback does nothing.
    void Update(float deltaTime, float realDeltaTime);

    float TimeScale() const { return timeScale_; }
    // Read by the next Update. Negative or non-finite scales are refused (the scale stays as it was).
    void SetTimeScale(float scale);

    // Ends every tween created with this target (not tweens placed inside sequences); with `complete` they
    // jump to their end and run their completion callbacks. Returns how many were ended.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);

    // Tweens still playing on their own (not those inside sequences).
    size_t ActiveCount() const;

    // Shakes created without a seed of their own draw one from here, so a run with the same seed shakes
    // the same way.
    void SetRandomSeed(uint64_t seed);
    uint64_t NextShakeSeed();

    // Takes ownership of a new tween; used by the creation functions.
    void Add(std::shared_ptr<TweenBase> tween);

private:
    template <class Predicate>
    int KillWhere(bool complete, Predicate matches);
    void RemoveEnded();

    std::vector<std::shared_ptr<TweenBase>> tweens_;
    std::vector<std::shared_ptr<TweenBase>> ended_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    uint64_t randomSeed_ = kDefaultRandomSeed;
    uint64_t shakesCreated_ = 0;
};

}  // namespace engine
