/*
 * Runs a ride as a state machine held in stage_. Consider compares walks and, when a ride pays,
 * stores the route and starts ToStation; Follow then moves it on through OnMap and Riding, back to
 * Walking. Follow only asks for the tap: the caller makes it at TapPoint and reports it through
 * Tapped, which starts the wait for the horse. Drop ends a ride at any stage, while Reset leaves
 * an open map or a ride alone.
 */
#include "autoplay/TravelPlanner.h"

#include <cstdio>
#include <vector>

#include "autoplay/ZonePlace.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"
#include "player/travel/FastTravelManager.h"
#include "player/travel/FastTravelPopup.h"
#include "player/travel/MinimapLocationController.h"

namespace crownfield {

namespace {

// Whether a place on the map sends the horse to `station` now.
bool OnTheMap(const PlayView& view, const FastTravelController* station) {
    for (const MinimapLocationController* place :
         view.World().FindObjectsOfType<MinimapLocationController>(true))
        if (place->Station() == station && place->Open())
            return true;
    return false;
}

bool Riding(const PlayView& view) {
    const FastTravelManager* manager = FastTravelManager::In(view.World());
    return manager != nullptr && manager->IsRiding();
}

const FastTravelPopup* Map(const PlayView& view) {
    return engine::SingleInstance<FastTravelPopup>::In(view.World());
}

}  // namespace

// Splits the trip into walks to a station and walks from a stop, then tries every pair. With a
// direct walk of 100, 10 to the origin and 15 from the stop make 25 walked and 75 saved, enough
// for a ride; with a direct walk of 40 only 15 is saved and the result is nothing.
std::optional<TravelPlanner::Route> TravelPlanner::Shorter(const PlayView& view, const engine::Vector3& goal,
                                                           float direct) {
    struct Leg {
        FastTravelController* station;
        float length;
    };
    std::vector<Leg> origins;
    std::vector<Leg> arrivals;
    for (FastTravelController* station : view.Objects<FastTravelController>()) {
        if (!station->IsInteractable())
            continue;
        if (const std::optional<engine::Vector3> middle =
                view.StandingPoint(station->GetTransform().GetPosition()))
            if (const std::optional<float> there = view.WalkingDistance(*middle))
                origins.push_back({station, *there});
        // Only a destination has to be on the map; a station missing there can still serve as the
        // origin.
        if (!OnTheMap(view, station))
            continue;
        if (const std::optional<engine::Vector3> stop = view.StandingPoint(station->StopPosition()))
            if (const std::optional<float> on = view.WalkingDistance(*stop, goal))
                arrivals.push_back({station, *on});
    }
    std::optional<Route> best;
    for (const Leg& from : origins) {
        for (const Leg& to : arrivals) {
            const float walked = from.length + to.length;
            // A ride needs two different stations; on equal lengths the pair found first stays.
            if (from.station == to.station || (best && walked >= best->walked))
                continue;
            best = Route{from.station, to.station, walked, direct};
        }
    }
    if (!best || direct - best->walked < LEAST_SAVING)
        return std::nullopt;
    return best;
}

void TravelPlanner::Consider(const PlayView& view, const engine::Vector3& goal) {
    if (stage_ == Stage::OnMap || stage_ == Stage::Riding)
        return;
    // Measured from the stored goal, not from the last one passed in, so small moves add up: steps
    // of 0.5 in one direction lead to a new plan once they total more than 2.0. The goal also
    // stays stored after a ride, so the rest of the way is walked.
    if (hasGoal_ && PlayView::FlatDistance(goal, goal_) <= GOAL_MOVED)
        return;
    hasGoal_ = true;
    goal_ = goal;
    // Set before the checks below, so that a route to the former goal ends even when no ride suits
    // the new one.
    stage_ = Stage::Walking;
    if (!enabled_ || (droppedGoal_ && PlayView::FlatDistance(goal, *droppedGoal_) <= GOAL_MOVED))
        return;
    const std::optional<float> direct = view.WalkingDistance(goal);
    const std::optional<Route> route = direct ? Shorter(view, goal, *direct) : std::nullopt;
    if (!route)
        return;
    const std::optional<engine::Vector3> middle =
        view.StandingPoint(route->origin->GetTransform().GetPosition());
    if (!middle)
        return;
    route_ = *route;
    stationPoint_ = *middle;
    stage_ = Stage::ToStation;
    atStationSince_ = -1.0;
    tappedAt_ = -1.0;
    rideSeen_ = false;
    char line[120];
    std::snprintf(line, sizeof line, "[Autoplay] %.1f s: ride, walking %.0f instead of %.0f", view.GameTime(),
                  route->walked, route->direct);
    engine::Log::Info(line);
}

TravelPlanner::Step TravelPlanner::Follow(const PlayView& view, double realTime) {
    const bool riding = Riding(view);
    const FastTravelPopup* map = Map(view);
    switch (stage_) {
        case Stage::Walking:
            return riding ? Step::Wait
                          : Step::Go;  // a ride not of its own (the hero stepped in) is waited out too
        case Stage::ToStation: {
            const FastTravelController* origin = route_.origin.Get();
            const FastTravelController* destination = route_.destination.Get();
            if (origin == nullptr || destination == nullptr || !origin->IsInteractable() ||
                !destination->IsInteractable()) {
                Drop();
                return Step::Go;
            }
            if (map != nullptr && map->IsShown()) {
                stage_ = Stage::OnMap;
                return Step::Wait;
            }
            const bool inside =
                PlayView::FlatDistance(view.HeroPosition(), origin->GetTransform().GetPosition()) <=
                ZonePlace::Radius(origin->GetObject());
            // Leaving the zone restarts the wait, so only an unbroken stay counts towards
            // MAP_WAIT.
            if (!inside) {
                atStationSince_ = -1.0;
            } else if (atStationSince_ < 0.0) {
                atStationSince_ = view.GameTime();
            } else if (view.GameTime() - atStationSince_ > MAP_WAIT) {
                engine::Log::Info("[Autoplay] the station opened no map: walking");
                Drop();
            }
            return Step::Go;
        }
        case Stage::OnMap:
            // Tested before the map, since a ride that begins as the map closes would otherwise be
            // dropped.
            if (riding) {
                stage_ = Stage::Riding;
                rideSeen_ = true;
                return Step::Wait;
            }
            if (map == nullptr || !map->IsShown()) {
                Drop();
                return Step::Go;
            }
            if (map->IsFading())
                return Step::Wait;
            // The stage stays OnMap here, so later frames can ask for the tap again until Tapped
            // is called.
            if (TapPoint(view))
                return Step::Tap;
            engine::Log::Info("[Autoplay] the destination cannot be tapped on the map: walking");
            Drop();  // the map stays open; the planners close it
            return Step::Go;
        case Stage::Riding:
            if (riding) {
                rideSeen_ = true;
                return Step::Wait;
            }
            // rideSeen_ tells a finished ride from one that has not begun: neither is under way
            // now, but only the first counts as an arrival.
            if (rideSeen_) {
                stage_ = Stage::Walking;
                ++rides_;
                return Step::Arrived;
            }
            if (realTime - tappedAt_ > RIDE_WAIT) {
                Drop();
                return Step::Go;
            }
            return Step::Wait;
    }
    return Step::Go;
}

// The time must come from the same clock as the one given to Follow, which measures RIDE_WAIT from
// it.
void TravelPlanner::Tapped(double realTime) {
    stage_ = Stage::Riding;
    tappedAt_ = realTime;
    rideSeen_ = false;
}

void TravelPlanner::Drop() {
    if (hasGoal_)
        droppedGoal_ = goal_;
    stage_ = Stage::Walking;
    route_ = {};
}

void TravelPlanner::Reset() {
    hasGoal_ = false;
    // Later stages are kept, because Follow still has to see the open map or the ride through to
    // its end.
    if (stage_ == Stage::ToStation) {
        stage_ = Stage::Walking;
        route_ = {};
    }
}

const engine::SceneObject* TravelPlanner::Origin() const {
    const FastTravelController* origin = route_.origin.Get();
    // The route is still stored after an arrival, so the stage is checked as well as the handle.
    return stage_ == Stage::ToStation && origin != nullptr ? &origin->GetObject() : nullptr;
}

std::optional<engine::Vector2> TravelPlanner::TapPoint(const PlayView& view) const {
    if (route_.destination.Get() == nullptr)
        return std::nullopt;
    for (const MinimapLocationController* place : view.Objects<MinimapLocationController>())
        if (place->Station() == route_.destination.Get())
            if (const engine::ui::Button* button = place->GetButton())
                return view.TapPoint(*button);
    return std::nullopt;
}

}  // namespace crownfield
