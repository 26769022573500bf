#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenBase;

// Owns every live tween and advances them once per frame, in the order they were created. The frame loop
// makes its engine current; every tween creation function adds to the current engine.
//
// A tween's first step comes in the first update after its creation, and in the same update when it is
// created during one (from a callback): it is appended to the list being walked. That step applies the
// start value and consumes no time (see TweenBase).
class TweenEngine {
public:
    static constexpr uint64_t kDefaultRandomSeed = 0x5EED5EEDull;

    TweenEngine() = default;
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    static TweenEngine* Current() { return current_; }
    static void SetCurrent(TweenEngine* engine) { current_ = engine; }

    // Tweens use `gameDeltaTime` unless they ignore the time scale, then `realDeltaTime`. Calling it again
    // from inside a callback does nothing.
    void Update(float gameDeltaTime, float realDeltaTime);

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
    bool updating_ = false;
    uint64_t randomSeed_ = kDefaultRandomSeed;
    uint64_t shakesCreated_ = 0;

    static inline TweenEngine* current_ = nullptr;
};

}  // namespace engine
