#pragma once

#include <optional>

#include "autoplay/PlayView.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "player/travel/FastTravelController.h"

namespace crownfield {

// The player's way to its goal by fast travel, when that is clearly shorter than walking: it walks into
// an open station, taps the destination's place on the map, waits out the ride (no steering while the
// horse gallops) and walks on from where the ride set the hero down. The player asks it about every new
// goal (Consider) and follows it every frame (Follow); the planners know nothing of it, since they only
// say where to go, not how.
//
// A ride is worth it only when the walk to the goal is longer by LEAST_SAVING than the walk to the
// origin station plus the walk from the destination's stop point to the goal: the map's fades, the tap
// and the gallop take a few seconds that a smaller saving would not win back. A ride that does not come
// about (the map does not open, its place cannot be tapped, the horse does not set out) is dropped and
// the goal walked to; a goal once dropped is not ridden to again.
class TravelPlanner {
public:
    static constexpr float LEAST_SAVING = 20.0f;
    // A goal that moves farther than this is a new goal, considered afresh.
    static constexpr float GOAL_MOVED = 2.0f;
    // Game seconds standing in the origin's zone with the map shut, and real seconds after the tap with
    // no ride under way, after which the ride is dropped.
    static constexpr float MAP_WAIT = 5.0f;
    static constexpr float RIDE_WAIT = 2.0f;
    // How close to the station's middle the hero walks: well inside its zone.
    static constexpr float STATION_ARRIVAL = 0.5f;

    // Where the route stands now.
    enum class Stage {
        Walking,    // no ride: walk to the goal (also after the ride)
        ToStation,  // walk to the origin station (StationPoint)
        OnMap,      // the map is open: tap the destination's place when it can be tapped
        Riding      // tapped, or the horse rides: no steering
    };

    // What the player does this frame for the route.
    enum class Step {
        Go,       // walk (to StationPoint while ToStation, else to the goal)
        Wait,     // hold still: the map fades, or the horse rides
        Tap,      // tap TapPoint
        Arrived,  // the ride is over this frame: the hero stands elsewhere, walk on from there
    };

    struct Route {
        engine::Handle<FastTravelController> origin;
        engine::Handle<FastTravelController> destination;
        // The walking with the ride (to the origin, from the destination's stop point) and without it.
        float walked = 0.0f;
        float direct = 0.0f;
    };

    // The shortest ride towards `goal` among the open stations, when it saves at least LEAST_SAVING of
    // the `direct` walk there; nothing otherwise (no two open stations, a stop point with no path).
    static std::optional<Route> Shorter(const PlayView& view, const engine::Vector3& goal, float direct);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    // Plans the way to `goal` when it is a new goal and no ride is under way.
    void Consider(const PlayView& view, const engine::Vector3& goal);
    // Goes on with the route; call once a frame, before planning. `realTime` is the player's real clock.
    Step Follow(const PlayView& view, double realTime);
    // The tap on the destination's place went down.
    void Tapped(double realTime);
    // Gives the ride up: the goal is walked to.
    void Drop();
    // Forgets the goal too: for a new intent.
    void Reset();

    Stage Current() const { return stage_; }
    // Where to walk while ToStation: the origin's middle (on the walkable surface).
    engine::Vector3 StationPoint() const { return stationPoint_; }
    // The origin station's object while the hero walks there, so the walk is not kept out of its zone.
    const engine::SceneObject* Origin() const;
    // Where to tap the destination's place on the map, when it can be tapped.
    std::optional<engine::Vector2> TapPoint(const PlayView& view) const;
    // How many rides it has taken.
    int Rides() const { return rides_; }

private:
    bool enabled_ = true;
    Stage stage_ = Stage::Walking;
    bool hasGoal_ = false;
    engine::Vector3 goal_{};
    Route route_;
    engine::Vector3 stationPoint_{};
    // Since when (game time) the hero stands in the origin's zone; negative before.
    double atStationSince_ = -1.0;
    // The goal of the last ride dropped, kept over Reset: a goal the player sets out for again after a
    // failed ride (the map closed, the intent taken up afresh) is walked to.
    std::optional<engine::Vector3> droppedGoal_;
    double tappedAt_ = -1.0;
    bool rideSeen_ = false;
    int rides_ = 0;
};

}  // namespace crownfield
