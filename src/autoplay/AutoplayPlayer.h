#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Intent.h"
#include "autoplay/MilestoneLog.h"
#include "autoplay/Obstacles.h"
#include "autoplay/Planner.h"
#include "autoplay/PlayHabits.h"
#include "autoplay/TouchHand.h"
#include "autoplay/TravelPlanner.h"
#include "autoplay/Walker.h"
#include "engine/core/World.h"
#include "engine/input/InputCollector.h"

namespace crownfield {

// The player that plays by itself. Once a frame, before the frame's input snapshot is built, it looks
// at the game (PlayView), lets its planners propose what could be done, keeps to what it is doing unless
// something of an earlier kind comes up (see IntentKind, Overtakes), and acts only as a person could: a
// finger dragged on the joystick along the walkable surface's paths, or tapped on a button. What it reaches,
// a person can reach.
//
// It is finished when nothing is left to do: every planner has nothing remaining (no locked tile, no
// coin on the ground, no level waiting), or nothing at all was proposed for IDLE_LIMIT seconds of game
// time. On the way to a goal it rides when a captured kingdom's station makes the way clearly shorter
// (see TravelPlanner). Decisions follow the game time and the frames only, so the same game gives the same
// play.
class AutoplayPlayer {
public:
    // Real seconds between planning rounds.
    static constexpr float PLAN_SECONDS = 0.25f;
    // Game seconds with nothing proposed after which nothing is left to do, and game seconds in which
    // nothing of what remains got done (the rest cannot be reached) after which the run ends as well.
    static constexpr float IDLE_LIMIT = 60.0f;
    static constexpr float PROGRESS_LIMIT = 15.0f * 60.0f;
    // Game seconds a destination given up stays out of the plans, twice as long at each time it is given
    // up again (up to the longest), and real seconds a tapped button.
    static constexpr float GIVE_UP_SECONDS = 20.0f;
    static constexpr float LONGEST_GIVE_UP_SECONDS = 640.0f;
    static constexpr float TAP_PAUSE = 0.5f;
    // Game seconds standing at a destination without progress after which it is given up.
    static constexpr float STAY_LIMIT = 5.0f;
    // How far inside the zone it walks to the hero's middle must be to count as there, short of the
    // destination: a zone that roots the hero while it works (a harvest) may hold it there.
    static constexpr float ZONE_DEPTH = 0.5f;
    // Game seconds standing at a destination since the last progress that still count as work there
    // (between two hits of a harvest), for the habits.
    static constexpr float WORK_PAUSE = 2.0f;

    explicit AutoplayPlayer(engine::World& world);
    AutoplayPlayer(engine::World& world, std::vector<std::unique_ptr<Planner>> planners);

    // Queues this frame's touches into `input`; call before the snapshot is built.
    void Feed(engine::InputCollector& input);

    bool Finished() const { return finished_; }
    // Why it finished, for the summary.
    const std::string& FinishReason() const { return finishReason_; }
    const MilestoneLog& Milestones() const { return milestones_; }
    // What it is doing now; nothing between intents.
    const Intent* Current() const { return current_ ? &*current_ : nullptr; }
    // Every intent it has started, in order ("unlock tile d1"), for the tests and the log.
    const std::vector<std::string>& History() const { return history_; }
    // How sensibly it has played so far: standing still with something to do, detours.
    const PlayHabits& Habits() const { return habits_; }
    // Fast travel on the way to goals, on unless turned off (to compare a run with walking only).
    void SetFastTravel(bool enabled) { travel_.SetEnabled(enabled); }
    const TravelPlanner& Travel() const { return travel_; }

private:
    void Observe(const PlayView& view);
    void Plan(const PlayView& view);
    // What the planners propose, but for what is set aside and for points to walk to inside `places`
    // (a piece on the ground in a camp's sight waits until the camp is beaten).
    std::vector<Intent> Proposals(const PlayView& view, const std::vector<Obstacles::Circle>& places);
    static bool KeptOut(const Intent& intent, const std::vector<Obstacles::Circle>& places);
    // Keeps to the current intent while it is on offer and nothing of an earlier kind is; else starts the
    // first of `intents` (in the order they are taken) that the hero can walk to or tap.
    void Choose(const PlayView& view, std::vector<Intent>& intents);
    // Whether `candidate` takes over from `current`: one of an earlier kind does, but for the pieces a
    // harvest throws out around its zone, which wait until the harvest is over.
    static bool Overtakes(const Intent& candidate, const Intent& current);
    // Starts `intent`; `pathLength` is how far the hero walks there (0 for a tap).
    void Start(const PlayView& view, Intent intent, float pathLength);
    // Whether the hero gets something done where it is: taps, or stands at its destination and the
    // intent's progress changed within WORK_PAUSE; or whether the interface keeps it from walking (a
    // dialog over every place the joystick may be pressed).
    bool AtWork(const PlayView& view) const;
    void Act(const PlayView& view, engine::InputCollector& input, float frameTime);
    void Walk(const PlayView& view, engine::InputCollector& input, float frameTime);
    // The first leg of a ride: into the origin station, whose zone opens the map.
    void WalkToStation(const PlayView& view, engine::InputCollector& input, float frameTime);
    void Steer(const PlayView& view, engine::InputCollector& input, const Walker::Step& step);
    void Tap(const PlayView& view, engine::InputCollector& input);
    // Goes on with a ride under way: true when the frame is the ride's (a tap on the map, or holding
    // still while the map fades or the horse gallops), so nothing else is planned or steered.
    bool Ride(const PlayView& view, engine::InputCollector& input, float frameTime);
    void GiveUp(const PlayView& view);
    void Finish(std::string reason);
    // A point of the open screen for the joystick: the middle of the lower half unless the interface lies
    // there; nothing while the interface covers every such point (a dialog fading out).
    std::optional<engine::Vector2> JoystickAnchor(const PlayView& view) const;
    engine::Vector2 DragOffset(const PlayView& view, const Walker::Step& step) const;

    engine::World& world_;
    std::vector<std::unique_ptr<Planner>> planners_;
    TouchHand hand_;
    Walker walker_;
    TravelPlanner travel_;
    Obstacles obstacles_;
    int stuckSeen_ = 0;
    // Since when (game time) the hero stands at its destination with no progress; negative while walking.
    double standingSince_ = -1.0;
    std::optional<Intent> current_;
    MilestoneLog milestones_;
    std::vector<std::string> history_;
    PlayHabits habits_;
    // Whether the last planning round found anything to do.
    bool offered_ = false;
    // Whether a dialog holds the hero (the fast-travel map): only taps are planned then, such as the
    // dialog's close button, since steering does nothing.
    bool held_ = false;
    // Targets left out of the plans for a while: given up (until a game time) or just tapped (until a
    // real time, summed from the frame times).
    struct SetAside {
        engine::Handle<engine::SceneObject> target;
        double until = 0.0;
        int times = 1;
    };
    static bool IsSetAside(const std::vector<SetAside>& list, const engine::SceneObject* target, double now);
    // Sets `target` aside for `seconds` from `now`, or twice as long as the time before when it was set
    // aside already, up to `longest`.
    static void SetAsideFor(std::vector<SetAside>& list, const engine::Handle<engine::SceneObject>& target,
                            double now, double seconds, double longest);

    std::vector<SetAside> givenUp_;
    std::vector<SetAside> tapped_;
    double realTime_ = 0.0;
    float sincePlan_ = PLAN_SECONDS;
    double idleSince_ = -1.0;
    // The least of what remained, and since when (game time) it has not become less.
    int leastRemaining_ = -1;
    double remainingSince_ = 0.0;
    bool finished_ = false;
    std::string finishReason_;
};

}  // namespace crownfield
