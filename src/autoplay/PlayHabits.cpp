/*
 * Measures how long the hero stood still while there was something to do, and how far its walks
 * exceeded their planned length. Frame adds up distance and time, and EndSample judges stillness
 * over a whole sample. WalkStarted opens a walk, and one of the other three Walk calls closes it.
 */
#include "autoplay/PlayHabits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crownfield {

namespace {

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void PlayHabits::Frame(const engine::Vector3& hero, float frameTime, bool somethingToDo, bool atWork) {
    if (!hasLast_) {
        last_ = sampleFrom_ = hero;
        hasLast_ = true;
    }
    if (walking_)
        walked_ += FlatDistance(hero, last_);
    last_ = hero;
    // The distance is already counted here, so a frame without time still adds to the walk but not
    // to the sample.
    if (frameTime <= 0.0f)
        return;
    sampleSeconds_ += frameTime;
    if (somethingToDo) {
        busySeconds_ += frameTime;
        if (!atWork)
            sampleIdle_ += frameTime;
    }
    if (sampleSeconds_ >= SAMPLE_SECONDS)
        EndSample(hero);
}

void PlayHabits::EndSample(const engine::Vector3& hero) {
    // Only the net move since the sample began counts, so stepping away and back is still. The
    // limit grows with the sample's real length, which may overshoot SAMPLE_SECONDS.
    const bool still = FlatDistance(hero, sampleFrom_) < STILL_SPEED * sampleSeconds_;
    if (still && sampleIdle_ > 0.0) {
        stillSeconds_ += sampleIdle_;
        stillRun_ += sampleIdle_;
        longestStill_ = std::max(longestStill_, stillRun_);
    } else {
        stillRun_ = 0.0;
    }
    sampleFrom_ = hero;
    sampleSeconds_ = 0.0;
    sampleIdle_ = 0.0;
}

void PlayHabits::Carried(const engine::Vector3& hero) {
    // Moving both positions keeps the jump out of the walked distance and out of the sample's net
    // move.
    last_ = sampleFrom_ = hero;
    hasLast_ = true;
}

void PlayHabits::WalkStarted(float pathLength) {
    walking_ = true;
    pathLength_ = std::max(pathLength, 0.0f);
    walked_ = 0.0;
}

void PlayHabits::WalkArrived() {
    // With no walk open nothing is counted, so a repeated call cannot count the same walk twice.
    if (!walking_)
        return;
    walking_ = false;
    ++walksArrived_;
    worstDetour_ = std::max(worstDetour_, walked_ / (pathLength_ + DETOUR_SLACK));
}

void PlayHabits::WalkGivenUp() {
    if (!walking_)
        return;
    walking_ = false;
    ++walksGivenUp_;
}

void PlayHabits::WalkDropped() {
    walking_ = false;
}

double PlayHabits::StillShare() const {
    return busySeconds_ > 0.0 ? stillSeconds_ / busySeconds_ : 0.0;
}

std::string PlayHabits::Line() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "habits: stood still %.1f %% of %.1f s with something to do (longest %.1f s); %d walks, "
                  "at most %.2f times their path; %d given up",
                  StillShare() * 100.0, busySeconds_, longestStill_, walksArrived_, worstDetour_,
                  walksGivenUp_);
    return line;
}

}  // namespace crownfield
