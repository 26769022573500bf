#pragma once

#include "engine/core/Component.h"

namespace crownfield {

// The loading scene's only behaviour: it asks for the game scene before the first frame, and the scene
// manager swaps the scenes over the next frames.
class LoadingScreen : public engine::Component {
public:
    explicit LoadingScreen(int nextScene) : nextScene_(nextScene) {}

    int GetNextScene() const { return nextScene_; }

protected:
    void Start() override;

private:
    int nextScene_;
};

}  // namespace crownfield
