#pragma once

#include <cstdint>
#include <vector>

#include "autoplay/Obstacles.h"
#include "autoplay/PlayView.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// Walks the hero along the walkable surface's paths: the way to a destination is the surface's shortest
// path, followed corner by corner; it is planned again when the destination moves, the surface changes
// (land opens) or every few seconds. Obstacles the surface does not know (tree trunks, ore rocks) are
// walked around on the way. A hero that makes no headway while it is steered all the same steps aside
// for a moment and tries again; one that stays stuck gives the destination up.
class Walker {
public:
    // Real seconds of steering without headway that count as stuck, and the headway that is enough.
    static constexpr float STUCK_SECONDS = 0.8f;
    static constexpr float HEADWAY = 0.4f;
    static constexpr float SIDESTEP_SECONDS = 0.6f;
    static constexpr int STUCK_LIMIT = 4;
    // Real seconds in which the way left must become shorter by PROGRESS: a hero that keeps walking
    // without getting nearer (back and forth along something in the way) counts as stuck as well.
    static constexpr float PROGRESS_SECONDS = 4.0f;
    static constexpr float PROGRESS = 1.0f;
    static constexpr float REPLAN_SECONDS = 2.0f;
    // A corner this close counts as passed.
    static constexpr float CORNER_REACHED = 0.6f;

    struct Step {
        bool arrived = false;
        // Where to steer on the ground (unit length), while not arrived.
        engine::Vector3 direction{};
        // How hard: 1 at full speed, less when the destination is near, so the hero does not overshoot.
        float pace = 1.0f;
    };

    // The step towards `destination` for this frame of `frameTime` real seconds.
    Step Update(const PlayView& view, const Obstacles& obstacles, const engine::Vector3& destination,
                float arrivalRadius, float frameTime);
    // The hero is where it should be although not at the destination (inside the zone it walks to, where
    // the zone may hold it in place): an arrived step, and the headway watch starts afresh.
    Step Stay(const PlayView& view);
    // Stuck on the way too often, or no way there at all.
    bool GaveUp() const { return gaveUp_; }
    // How often the hero has been stuck on the way to this destination.
    int StuckCount() const { return stuckCount_; }
    // Forgets the way and the trouble: for a new destination.
    void Reset();

private:
    void Plan(const PlayView& view, const engine::Vector3& destination);
    engine::Vector3 NextCorner(const engine::Vector3& hero);
    void WatchHeadway(const engine::Vector3& hero, float frameTime);
    void WatchProgress(float wayLeft, float frameTime);
    // Counts a time stuck: a step aside first, then a fresh way from where the hero stands.
    void Stuck();
    // The length of the planned way from `hero` on.
    float WayLeft(const engine::Vector3& hero) const;

    std::vector<engine::Vector3> corners_;
    size_t next_ = 0;
    bool planned_ = false;
    engine::Vector3 plannedFor_{};
    uint64_t surfaceRevision_ = 0;
    float sincePlan_ = 0.0f;

    engine::Vector3 watchedFrom_{};
    float watchTime_ = 0.0f;
    float sidestepTime_ = 0.0f;
    engine::Vector3 sidestep_{};
    // The shortest way left so far, negative before the first, and real seconds since it got shorter.
    float shortestWayLeft_ = -1.0f;
    float progressTime_ = 0.0f;
    int stuckCount_ = 0;
    bool gaveUp_ = false;
    // The side the last frame's way passed an obstacle on (see SideOf in Walker.cpp); 0 for none.
    int aroundSide_ = 0;
};

}  // namespace crownfield
