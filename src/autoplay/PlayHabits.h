#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace crownfield {

// How sensibly the player that plays by itself plays, as someone watching it would judge: how long the
// hero stands still while there is something to do, and how much farther it walks to a destination than
// the path it set out on (a hero that walks in circles or keeps bumping into things walks far more).
// The player tells it every frame and every walk; the summary and the tests read the totals.
//
// Times are real seconds (the frame times): the hero walks in real time, whatever the game speed.
class PlayHabits {
public:
    // A hero slower than this, in units per second, stands still; its speed is taken over samples of
    // at least SAMPLE_SECONDS, since the hero moves in physics steps, not in every frame.
    static constexpr float STILL_SPEED = 0.3f;
    static constexpr float SAMPLE_SECONDS = 0.1f;
    // A walk is measured against its path plus this much: the last steps into a zone and a piece that
    // hops aside make short walks look long.
    static constexpr float DETOUR_SLACK = 1.0f;

    // One frame of `frameTime` real seconds in which the hero stood at `hero`. `somethingToDo`: the
    // planners proposed something; `atWork`: the hero is where it wants to be and it gets something done
    // there (pays, mines), or it taps a button. Standing still counts only with something to do and no
    // work under way.
    void Frame(const engine::Vector3& hero, float frameTime, bool somethingToDo, bool atWork);
    // The hero was carried to `hero` (on horseback) rather than walking: the way there counts neither
    // as walked nor as standing still.
    void Carried(const engine::Vector3& hero);
    // A walk set out on a path `pathLength` long; the walk before it, if any, ends unmeasured.
    void WalkStarted(float pathLength);
    // The walk under way arrived: its detour is measured.
    void WalkArrived();
    // The walk under way was given up (stuck, or no way there).
    void WalkGivenUp();
    // The walk under way ended before it arrived (something else came first).
    void WalkDropped();

    // Real seconds with something to do, and of them standing still without work.
    double BusySeconds() const { return busySeconds_; }
    double StillSeconds() const { return stillSeconds_; }
    // StillSeconds as a share of BusySeconds, 0 before anything was to be done.
    double StillShare() const;
    double LongestStill() const { return longestStill_; }
    // Of the walks that arrived: how many, and the largest walked length against path length plus
    // DETOUR_SLACK (1 for a straight walk along its path).
    int WalksArrived() const { return walksArrived_; }
    double WorstDetour() const { return worstDetour_; }
    int WalksGivenUp() const { return walksGivenUp_; }

    // "habits: stood still 1.2 % of 300.0 s with something to do (longest 1.5 s); 40 walks, at most
    // 1.30 times their path; 1 given up", for the summary.
    std::string Line() const;

private:
    void EndSample(const engine::Vector3& hero);

    bool hasLast_ = false;
    engine::Vector3 last_{};
    engine::Vector3 sampleFrom_{};
    double sampleSeconds_ = 0.0;
    // Of the sample, the real seconds with something to do and no work under way.
    double sampleIdle_ = 0.0;
    double busySeconds_ = 0.0;
    double stillSeconds_ = 0.0;
    double stillRun_ = 0.0;
    double longestStill_ = 0.0;

    bool walking_ = false;
    double pathLength_ = 0.0;
    double walked_ = 0.0;
    int walksArrived_ = 0;
    int walksGivenUp_ = 0;
    double worstDetour_ = 0.0;
};

}  // namespace crownfield
