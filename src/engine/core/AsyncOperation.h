#pragma once

#include "engine/core/Event.h"

namespace engine {

// Progress of a scene load or unload. A load whose activation is held stops at 0.9 until
// `SetAllowSceneActivation(true)`.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

    Event<AsyncOperation&> onCompleted;

private:
    friend class SceneManager;
    void Finish() {
        progress_ = 1.0f;
        done_ = true;
        onCompleted.Invoke(*this);
    }

    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

}  // namespace engine
