#include "autoplay/Walker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace crownfield {

namespace {

// Closer than this the hero walks slower, down to the slowest pace.
constexpr float kSlowDownDistance = 2.0f;
constexpr float kSlowestPace = 0.35f;
// How much farther out than the hero's body needs a corner of the path is passed.
constexpr float kCornerMargin = 0.3f;
// A destination that moves farther than this is a new way.
constexpr float kMovedDestination = 0.5f;

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// Whether a step along `direction` stays on the walkable surface (a way around an obstacle may lead
// into a wall).
bool Walkable(const PlayView& view, const engine::Vector3& from, const engine::Vector3& direction) {
    constexpr float kProbe = 1.5f;
    constexpr float kSnap = 0.4f;
    const engine::Vector3 ahead = from + direction * kProbe;
    const std::optional<engine::Vector3> ground = view.StandingPoint(ahead, kSnap);
    return ground && PlayView::FlatDistance(*ground, ahead) < kSnap;
}

// Which side of `heading` `way` turns to: 1 to the left (counter-clockwise seen from above), -1 to the right.
int SideOf(const engine::Vector3& heading, const engine::Vector3& way) {
    return heading.x * way.z - heading.z * way.x > 0.0f ? 1 : -1;
}

}  // namespace

void Walker::Reset() {
    corners_.clear();
    next_ = 0;
    planned_ = false;
    sincePlan_ = 0.0f;
    watchTime_ = 0.0f;
    sidestepTime_ = 0.0f;
    shortestWayLeft_ = -1.0f;
    progressTime_ = 0.0f;
    stuckCount_ = 0;
    gaveUp_ = false;
    aroundSide_ = 0;
}

void Walker::Plan(const PlayView& view, const engine::Vector3& destination) {
    planned_ = true;
    plannedFor_ = destination;
    surfaceRevision_ = view.Surface() != nullptr ? view.Surface()->Revision() : 0;
    sincePlan_ = 0.0f;
    corners_.clear();
    next_ = 0;
    const std::optional<engine::Vector3> from = view.StandingPoint(view.HeroPosition());
    if (!from || view.Surface() == nullptr || !view.Surface()->FindPath(*from, destination, corners_)) {
        corners_.clear();
        return;
    }
    // The surface keeps its paths as far from walls as its agents need; the hero's body is wider, so a
    // corner of the path is passed a little farther out, away from what the path bends around.
    const float pad =
        std::max(Obstacles::HERO_RADIUS - view.Surface()->Settings().agentRadius, 0.0f) + kCornerMargin;
    for (size_t i = 1; i + 1 < corners_.size(); ++i) {
        const engine::Vector3 back = Flat(corners_[i - 1] - corners_[i]);
        const engine::Vector3 on = Flat(corners_[i + 1] - corners_[i]);
        if (back.SqrMagnitude() == 0.0f || on.SqrMagnitude() == 0.0f)
            continue;
        const engine::Vector3 inside = Flat(back.Normalized() + on.Normalized());
        if (inside.SqrMagnitude() > 1e-6f)
            corners_[i] = corners_[i] - inside.Normalized() * pad;
    }
}

engine::Vector3 Walker::NextCorner(const engine::Vector3& hero) {
    while (next_ + 1 < corners_.size() && PlayView::FlatDistance(hero, corners_[next_]) < CORNER_REACHED)
        ++next_;
    return corners_[next_];
}

void Walker::WatchHeadway(const engine::Vector3& hero, float frameTime) {
    watchTime_ += frameTime;
    if (PlayView::FlatDistance(hero, watchedFrom_) >= HEADWAY) {
        watchedFrom_ = hero;
        watchTime_ = 0.0f;
        return;
    }
    if (watchTime_ < STUCK_SECONDS)
        return;
    watchedFrom_ = hero;
    Stuck();
}

void Walker::WatchProgress(float wayLeft, float frameTime) {
    progressTime_ += frameTime;
    if (shortestWayLeft_ < 0.0f || wayLeft < shortestWayLeft_ - PROGRESS) {
        shortestWayLeft_ = wayLeft;
        progressTime_ = 0.0f;
        return;
    }
    if (progressTime_ < PROGRESS_SECONDS)
        return;
    shortestWayLeft_ = wayLeft;
    Stuck();
}

void Walker::Stuck() {
    watchTime_ = 0.0f;
    progressTime_ = 0.0f;
    if (++stuckCount_ >= STUCK_LIMIT)
        gaveUp_ = true;
    sidestepTime_ = SIDESTEP_SECONDS;
    planned_ = false;  // and a fresh way from where it stands
}

float Walker::WayLeft(const engine::Vector3& hero) const {
    float left = PlayView::FlatDistance(hero, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        left += PlayView::FlatDistance(corners_[i - 1], corners_[i]);
    return left;
}

Walker::Step Walker::Stay(const PlayView& view) {
    watchedFrom_ = view.HeroPosition();
    watchTime_ = 0.0f;
    shortestWayLeft_ = -1.0f;
    progressTime_ = 0.0f;
    sidestepTime_ = 0.0f;
    Step step;
    step.arrived = true;
    return step;
}

Walker::Step Walker::Update(const PlayView& view, const Obstacles& obstacles,
                            const engine::Vector3& destination, float arrivalRadius, float frameTime) {
    Step step;
    const engine::Vector3 hero = view.HeroPosition();
    const float remaining = PlayView::FlatDistance(hero, destination);
    if (remaining <= arrivalRadius) {
        step.arrived = true;
        watchedFrom_ = hero;
        watchTime_ = 0.0f;
        shortestWayLeft_ = -1.0f;
        progressTime_ = 0.0f;
        return step;
    }
    sincePlan_ += frameTime;
    const uint64_t revision = view.Surface() != nullptr ? view.Surface()->Revision() : 0;
    if (!planned_ || PlayView::FlatDistance(plannedFor_, destination) > kMovedDestination ||
        revision != surfaceRevision_ || sincePlan_ >= REPLAN_SECONDS)
        Plan(view, destination);
    if (corners_.empty()) {
        gaveUp_ = true;  // no way there from here
        return step;
    }

    const engine::Vector3 way = Flat(NextCorner(hero) - hero);
    step.direction = way.SqrMagnitude() > 0.0f ? way.Normalized() : Flat(destination - hero).Normalized();
    const float toCorner = std::sqrt(way.SqrMagnitude());
    std::vector<engine::Vector3> ways = obstacles.WaysAround(hero, step.direction, toCorner);
    // Keep to the side taken around the last frame's obstacle: from a hero right before a row of them,
    // the shorter way flips from one side to the other with every step it takes.
    if (ways.size() == 2 && aroundSide_ != 0 && SideOf(step.direction, ways[1]) == aroundSide_)
        std::swap(ways[0], ways[1]);
    const engine::Vector3 heading = step.direction;
    aroundSide_ = 0;
    for (const engine::Vector3& around : ways) {
        if (Walkable(view, hero, around)) {
            step.direction = around;
            aroundSide_ = SideOf(heading, around);
            break;
        }
    }
    step.pace = std::clamp(remaining / kSlowDownDistance, kSlowestPace, 1.0f);
    if (sidestepTime_ > 0.0f) {
        sidestepTime_ -= frameTime;
        // Alternate sides: odd attempts to the left of the way, even ones to the right.
        const float side = stuckCount_ % 2 == 1 ? 1.0f : -1.0f;
        step.direction = engine::Vector3{-step.direction.z * side, 0.0f, step.direction.x * side};
        step.pace = 1.0f;
    }
    WatchHeadway(hero, frameTime);
    WatchProgress(WayLeft(hero), frameTime);
    return step;
}

}  // namespace crownfield
