#pragma once

#include "construction/BuildCompleteAnimation.h"

namespace crownfield {

// A house's squash and stretch: its own object widens and flattens to (1.4, 0.8, 1.4) over 0.35 s, then
// settles back to its size over 0.65 s, both easing out.
class BuildingBuildCompleteAnimation : public BuildCompleteAnimation {
public:
    static constexpr float SQUASH_SECONDS = 0.35f;
    static constexpr float SETTLE_SECONDS = 0.65f;

    void Play() override;
};

}  // namespace crownfield
