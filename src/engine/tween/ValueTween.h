#pragma once

#include <functional>

#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Where a value tween's ends come from when it starts.
enum class ValueTweenMode {
    To,      // from the current value to the given one
    From,    // from the given value back to the current one
    Between  // between two given values; the current value is never read
};

// Drives one value through a getter and a setter.
template <Tweenable T>
class ValueTween final : public TweenBase {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(ValueTweenMode mode, Getter getter, Setter setter, const T& given, const T& other,
               float duration)
        : TweenBase(duration),
          mode_(mode),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          given_(given),
          other_(other) {}

protected:
    void Start() override {
        switch (mode_) {
            case ValueTweenMode::To: {
                start_ = getter_();
                end_ = IsRelative() ? TweenValue<T>::Offset(start_, given_) : given_;
                break;
            }
            case ValueTweenMode::From: {
                end_ = getter_();
                start_ = IsRelative() ? TweenValue<T>::Offset(end_, given_) : given_;
                break;
            }
            case ValueTweenMode::Between: {
                start_ = given_;
                end_ = other_;
                break;
            }
        }
    }

    void Evaluate(const Playhead& playhead) override {
        float progress = EasedProgress(playhead);
        // The ends are set exactly: interpolation rounding must not leave a finished tween a hair off.
        if (progress == 0.0f) {
            setter_(start_);
        } else if (progress == 1.0f) {
            setter_(end_);
        } else {
            setter_(TweenValue<T>::Interpolate(start_, end_, progress));
        }
    }

private:
    ValueTweenMode mode_;
    Getter getter_;
    Setter setter_;
    T given_;
    T other_;
    T start_{};
    T end_{};
};

}  // namespace engine
