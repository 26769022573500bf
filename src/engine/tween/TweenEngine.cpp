#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenBase.h"

namespace engine {

namespace {
bool IsGone(const TweenBase& tween) {
    return tween.IsFinished() || tween.IsNested();
}
}  // namespace

TweenEngine::~TweenEngine() = default;

void TweenEngine::Update(float deltaTime, float realDeltaTime) {
    if (updating_)
        return;
    updating_ = true;
    const float gameDeltaTime = deltaTime * timeScale_;
    // Indexed: tweens created by callbacks are appended and take their first step in this same pass. The
    // objects themselves stay put, as nothing is removed until the pass is over.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenBase* tween = tweens_[i].get();
        if (!IsGone(*tween))
            tween->Step(gameDeltaTime, realDeltaTime);
    }
    RemoveEnded();
    updating_ = false;
    // Dropped last: destroying a tween destroys its callbacks, and whatever they held.
    ended_.clear();
}

void TweenEngine::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f)
        timeScale_ = scale;
}

int TweenEngine::Kill(const void* target, bool complete) {
    if (target == nullptr)
        return 0;
    return KillWhere(complete, [target](const TweenBase& tween) { return tween.Target() == target; });
}

int TweenEngine::KillAll(bool complete) {
    return KillWhere(complete, [](const TweenBase&) { return true; });
}

size_t TweenEngine::ActiveCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return tween->IsActive() && !tween->IsNested();
    }));
}

void TweenEngine::SetRandomSeed(uint64_t seed) {
    randomSeed_ = seed;
    shakesCreated_ = 0;
}

uint64_t TweenEngine::NextShakeSeed() {
    return randomSeed_ + 0x9E3779B97F4A7C15ull * ++shakesCreated_;
}

void TweenEngine::Add(std::shared_ptr<TweenBase> tween) {
    tweens_.push_back(std::move(tween));
}

// Only the tweens alive when the kill began: completion callbacks may start new ones.
template <class Predicate>
int TweenEngine::KillWhere(bool complete, Predicate matches) {
    int killed = 0;
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenBase> tween = tweens_[i];  // kept alive through its callbacks
        if (IsGone(*tween) || !matches(*tween))
            continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenEngine::RemoveEnded() {
    size_t kept = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (IsGone(*tweens_[i])) {
            ended_.push_back(std::move(tweens_[i]));
        } else {
            if (kept != i)
                tweens_[kept] = std::move(tweens_[i]);
            ++kept;
        }
    }
    tweens_.resize(kept);
}

}  // namespace engine
