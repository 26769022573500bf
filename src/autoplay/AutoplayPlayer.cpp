#include "autoplay/AutoplayPlayer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "autoplay/DefaultPlanners.h"
#include "autoplay/ZonePlace.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "player/TouchJoystick.h"

namespace crownfield {

namespace {

// Where the joystick may be pressed, as shares of the screen from its bottom left, in order of
// preference: the open middle below the hero first.
constexpr engine::Vector2 kAnchors[] = {
    {0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.15f}};

// The pieces a harvest throws out lie around its zone, this far beyond its edge at most: they are
// picked up once the harvest is over, not one by one in between.
constexpr float kHarvestSpill = 4.0f;

bool Earlier(const Intent& a, const Intent& b) {
    if (a.kind != b.kind)
        return static_cast<int>(a.kind) < static_cast<int>(b.kind);
    return a.cost < b.cost;
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(engine::World& world) : AutoplayPlayer(world, DefaultPlanners()) {}

AutoplayPlayer::AutoplayPlayer(engine::World& world, std::vector<std::unique_ptr<Planner>> planners)
    : world_(world), planners_(std::move(planners)) {}

bool AutoplayPlayer::IsSetAside(const std::vector<SetAside>& list, const engine::SceneObject* target,
                                double now) {
    return std::any_of(list.begin(), list.end(), [&](const SetAside& entry) {
        return entry.target.Get() == target && target != nullptr && now < entry.until;
    });
}

void AutoplayPlayer::SetAsideFor(std::vector<SetAside>& list,
                                 const engine::Handle<engine::SceneObject>& target, double now,
                                 double seconds, double longest) {
    std::erase_if(list, [](const SetAside& entry) { return !entry.target.IsAlive(); });
    for (SetAside& entry : list) {
        if (entry.target.Get() == target.Get()) {
            entry.times += 1;
            entry.until =
                now + std::min(seconds * static_cast<double>(1 << std::min(entry.times - 1, 16)), longest);
            return;
        }
    }
    list.push_back({target, now + seconds, 1});
}

void AutoplayPlayer::Feed(engine::InputCollector& input) {
    const engine::Clock* clock = world_.GetServices().Find<engine::Clock>();
    const float frameTime = clock != nullptr ? clock->UnscaledDeltaTime() : 0.0f;
    realTime_ += frameTime;
    if (hand_.Busy()) {
        hand_.Continue(input);
        return;
    }
    PlayView view(world_);
    if (finished_ || !view.Ready() || view.Idle()->CurrentLevel() == IdleFramework::IdleManager::NOT_LOADED) {
        hand_.Rest(input);
        return;
    }
    if (view.Hero()->IsRespawning()) {
        hand_.Rest(input);
        walker_.Reset();
        return;
    }
    if (Ride(view, input, frameTime))
        return;
    held_ = !view.Hero()->Controllable();
    if (held_)
        walker_.Reset();
    sincePlan_ += frameTime;
    // Between intents the next one is chosen at once, unless the last round found nothing to do.
    if (sincePlan_ >= PLAN_SECONDS || (!current_ && idleSince_ < 0.0)) {
        sincePlan_ = 0.0f;
        std::map<std::string, float, std::less<>> shortfalls;
        for (const std::unique_ptr<Planner>& planner : planners_)
            planner->Wants(view, shortfalls);
        view.SetShortfalls(std::move(shortfalls));
        view.SetPursued(Current());
        Observe(view);
        Plan(view);
    }
    if (finished_) {
        hand_.Rest(input);
        return;
    }
    Act(view, input, frameTime);
    habits_.Frame(view.HeroPosition(), frameTime, offered_, AtWork(view));
}

bool AutoplayPlayer::Ride(const PlayView& view, engine::InputCollector& input, float frameTime) {
    switch (travel_.Follow(view, realTime_)) {
        case TravelPlanner::Step::Go:
            return false;
        case TravelPlanner::Step::Arrived:
            // Set down at the stop point: the way there was ridden, not walked.
            habits_.Carried(view.HeroPosition());
            walker_.Reset();
            standingSince_ = -1.0;
            return false;
        case TravelPlanner::Step::Tap:
            if (const std::optional<engine::Vector2> point = travel_.TapPoint(view);
                point && hand_.Tap(input, *point))
                travel_.Tapped(realTime_);
            break;
        case TravelPlanner::Step::Wait:
            hand_.Rest(input);
            walker_.Reset();
            break;
    }
    habits_.Carried(view.HeroPosition());
    habits_.Frame(view.HeroPosition(), frameTime, offered_, true);
    return true;
}

bool AutoplayPlayer::AtWork(const PlayView& view) const {
    if (current_ &&
        (current_->IsTap() || (standingSince_ >= 0.0 && view.GameTime() - standingSince_ < WORK_PAUSE)))
        return true;
    // A dialog over the whole screen (the level-up dialog, fading in or out) leaves no place to steer on.
    return !hand_.Steering() && !JoystickAnchor(view);
}

void AutoplayPlayer::Observe(const PlayView& view) {
    for (const std::unique_ptr<Planner>& planner : planners_)
        planner->Observe(view, milestones_);
}

std::vector<Intent> AutoplayPlayer::Proposals(const PlayView& view,
                                              const std::vector<Obstacles::Circle>& places) {
    std::vector<Intent> intents;
    for (const std::unique_ptr<Planner>& planner : planners_)
        planner->Propose(view, intents);
    std::erase_if(intents, [&](const Intent& intent) {
        return (held_ && !intent.IsTap()) || IsSetAside(givenUp_, intent.target.Get(), view.GameTime()) ||
               IsSetAside(tapped_, intent.target.Get(), realTime_) || KeptOut(intent, places);
    });
    return intents;
}

bool AutoplayPlayer::KeptOut(const Intent& intent, const std::vector<Obstacles::Circle>& places) {
    // A zone finds its own place clear of the others (see Plan); a point to walk to has only itself.
    if (intent.IsTap() || intent.zoneRadius > 0.0f)
        return false;
    return std::any_of(places.begin(), places.end(), [&intent](const Obstacles::Circle& place) {
        return place.owner != intent.target.Get() && ZonePlace::Inside(intent.destination, {place});
    });
}

void AutoplayPlayer::Plan(const PlayView& view) {
    int remaining = 0;
    for (const std::unique_ptr<Planner>& planner : planners_)
        remaining += planner->Remaining(view);
    if (remaining == 0) {
        offered_ = false;
        Finish("nothing is left to do");
        return;
    }
    if (leastRemaining_ < 0 || remaining < leastRemaining_) {
        leastRemaining_ = remaining;
        remainingSince_ = view.GameTime();
    } else if (view.GameTime() - remainingSince_ >= PROGRESS_LIMIT) {
        Finish("what is left could not be reached in 15 minutes");
        return;
    }
    // Places kept out of: zones that would take the player's money, the sight of a camp too strong yet.
    std::vector<Obstacles::Circle> places;
    for (const std::unique_ptr<Planner>& planner : planners_)
        planner->KeepOut(view, places);
    std::vector<Intent> intents = Proposals(view, places);
    offered_ = !intents.empty();
    if (intents.empty() && held_) {
        current_.reset();  // waiting for what holds the hero is not idling
        return;
    }
    if (intents.empty()) {
        current_.reset();
        if (idleSince_ < 0.0)
            idleSince_ = view.GameTime();
        if (view.GameTime() - idleSince_ >= IDLE_LIMIT)
            Finish("nothing could be done for a minute");
        return;
    }
    idleSince_ = -1.0;
    Choose(view, intents);
    // They are walked around and never stood in, unless they are where the player is going; a zone is
    // stood in where the hero's body fits, clear of them and of the trunks and rocks in and around it.
    const engine::SceneObject* destination = current_ ? current_->target.Get() : nullptr;
    const engine::SceneObject* station = travel_.Origin();
    std::erase_if(places, [destination, station](const Obstacles::Circle& place) {
        return place.owner == destination || (station != nullptr && place.owner == station);
    });
    obstacles_ = Obstacles::Of(view.World());
    if (current_ && current_->zoneRadius > 0.0f) {
        std::vector<Obstacles::Circle> avoided = places;
        avoided.insert(avoided.end(), obstacles_.Circles().begin(), obstacles_.Circles().end());
        if (const std::optional<engine::Vector3> clear = ZonePlace::ClearOf(
                view, current_->zoneCentre, current_->zoneRadius, current_->destination, avoided))
            current_->destination = *clear;
    }
    obstacles_.Add(places);
}

bool AutoplayPlayer::Overtakes(const Intent& candidate, const Intent& current) {
    if (static_cast<int>(candidate.kind) >= static_cast<int>(current.kind))
        return false;
    if (candidate.kind == IntentKind::Collect && current.kind == IntentKind::Harvest)
        return PlayView::FlatDistance(candidate.destination, current.zoneCentre) >
               current.zoneRadius + kHarvestSpill;
    return true;
}

void AutoplayPlayer::Choose(const PlayView& view, std::vector<Intent>& intents) {
    std::stable_sort(intents.begin(), intents.end(), Earlier);
    if (current_) {
        // Keep to what is under way while it is still on offer and nothing of an earlier kind came up:
        // a player who changes their mind at every step walks in circles.
        const auto still = std::find_if(intents.begin(), intents.end(), [this](const Intent& intent) {
            return intent.SameTarget(*current_);
        });
        const bool overtaken = std::any_of(intents.begin(), intents.end(), [this](const Intent& intent) {
            return Overtakes(intent, *current_);
        });
        if (still != intents.end() && !overtaken) {
            if (still->progress != current_->progress && standingSince_ >= 0.0)
                standingSince_ = view.GameTime();
            current_ = *still;
            return;
        }
    }
    for (Intent& intent : intents) {
        if (intent.IsTap()) {
            Start(view, std::move(intent), 0.0f);
            return;
        }
        if (const std::optional<float> path = view.WalkingDistance(intent.destination)) {
            Start(view, std::move(intent), *path);
            return;
        }
    }
    current_.reset();
    habits_.WalkDropped();
}

void AutoplayPlayer::Start(const PlayView& view, Intent intent, float pathLength) {
    if (intent.IsTap()) {
        habits_.WalkDropped();
    } else {
        habits_.WalkStarted(pathLength);
    }
    history_.push_back(intent.label);
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s: ", view.GameTime());
    engine::Log::Info("[Autoplay] " + (time + intent.label));
    current_ = std::move(intent);
    walker_.Reset();
    travel_.Reset();
    stuckSeen_ = 0;
    standingSince_ = -1.0;
}

void AutoplayPlayer::Act(const PlayView& view, engine::InputCollector& input, float frameTime) {
    if (!current_ || (held_ && !current_->IsTap())) {
        hand_.Rest(input);
        return;
    }
    if (current_->IsTap()) {
        Tap(view, input);
    } else {
        Walk(view, input, frameTime);
    }
}

void AutoplayPlayer::Tap(const PlayView& view, engine::InputCollector& input) {
    engine::ui::Button* button = current_->button.Get();
    const std::optional<engine::Vector2> point = button != nullptr ? view.TapPoint(*button) : std::nullopt;
    if (!point) {
        current_.reset();
        return;
    }
    if (!hand_.Tap(input, *point))
        return;  // the steering finger lifts first
    SetAsideFor(tapped_, current_->target, realTime_, TAP_PAUSE, TAP_PAUSE);
    current_.reset();
}

void AutoplayPlayer::Walk(const PlayView& view, engine::InputCollector& input, float frameTime) {
    travel_.Consider(view, current_->destination);
    if (travel_.Current() == TravelPlanner::Stage::ToStation) {
        WalkToStation(view, input, frameTime);
        return;
    }
    const bool inZone =
        current_->zoneRadius > 0.0f && PlayView::FlatDistance(view.HeroPosition(), current_->zoneCentre) <=
                                           current_->zoneRadius - ZONE_DEPTH;
    const Walker::Step step =
        inZone ? walker_.Stay(view)
               : walker_.Update(view, obstacles_, current_->destination, current_->arrivalRadius, frameTime);
    if (walker_.GaveUp()) {
        GiveUp(view);
        hand_.Rest(input);
        return;
    }
    // A press that went down while a dialog still covered the screen steers nothing: after being stuck
    // the finger is lifted, and goes down again on open screen.
    if (!step.arrived) {
        standingSince_ = -1.0;
    } else if (standingSince_ < 0.0) {
        standingSince_ = view.GameTime();
        habits_.WalkArrived();
    } else if (view.GameTime() - standingSince_ > STAY_LIMIT) {
        GiveUp(view);
        hand_.Rest(input);
        return;
    }
    if (step.arrived || walker_.StuckCount() != stuckSeen_) {
        stuckSeen_ = walker_.StuckCount();
        hand_.Rest(input);
        return;
    }
    Steer(view, input, step);
}

void AutoplayPlayer::Steer(const PlayView& view, engine::InputCollector& input, const Walker::Step& step) {
    if (hand_.Steering()) {
        hand_.Steer(input, hand_.Anchor(), DragOffset(view, step));
    } else if (const std::optional<engine::Vector2> anchor = JoystickAnchor(view)) {
        hand_.Steer(input, *anchor, DragOffset(view, step));
    }
}

void AutoplayPlayer::WalkToStation(const PlayView& view, engine::InputCollector& input, float frameTime) {
    const Walker::Step step =
        walker_.Update(view, obstacles_, travel_.StationPoint(), TravelPlanner::STATION_ARRIVAL, frameTime);
    if (walker_.GaveUp()) {
        travel_.Drop();  // the station cannot be reached: the goal is walked to
        walker_.Reset();
        hand_.Rest(input);
        return;
    }
    // In the station the map opens by itself; standing there is waiting for it (see TravelPlanner).
    standingSince_ = -1.0;
    if (step.arrived || walker_.StuckCount() != stuckSeen_) {
        stuckSeen_ = walker_.StuckCount();
        hand_.Rest(input);
        return;
    }
    Steer(view, input, step);
}

void AutoplayPlayer::GiveUp(const PlayView& view) {
    engine::Log::Info("[Autoplay] gave up: " + current_->label);
    habits_.WalkGivenUp();
    SetAsideFor(givenUp_, current_->target, view.GameTime(), GIVE_UP_SECONDS, LONGEST_GIVE_UP_SECONDS);
    current_.reset();
    walker_.Reset();
    stuckSeen_ = 0;
    standingSince_ = -1.0;
}

void AutoplayPlayer::Finish(std::string reason) {
    finished_ = true;
    finishReason_ = std::move(reason);
    current_.reset();
    travel_.Reset();
    engine::Log::Info("[Autoplay] finished: " + finishReason_);
}

std::optional<engine::Vector2> AutoplayPlayer::JoystickAnchor(const PlayView& view) const {
    const engine::ui::UiSystem* ui = view.Interface();
    if (ui == nullptr)
        return std::nullopt;
    const engine::Vector2 screen = ui->GetScreenSize();
    for (const engine::Vector2 share : kAnchors) {
        const engine::Vector2 point{screen.x * share.x, screen.y * share.y};
        if (!ui->Events().IsPointerOverInterface(point))
            return point;
    }
    return std::nullopt;
}

engine::Vector2 AutoplayPlayer::DragOffset(const PlayView& view, const Walker::Step& step) const {
    // The joystick moves the hero along the hero's own axes: its x across, its y along the hero's z.
    const engine::Vector3 local = view.Hero()->GetTransform().InverseTransformDirection(step.direction);
    const TouchJoystick* joystick = view.Hero()->GetObject().GetComponent<TouchJoystick>();
    const float radius = joystick != nullptr ? joystick->radius : TouchJoystick::DEFAULT_RADIUS;
    return engine::Vector2{local.x, local.z}.Normalized() * (radius * step.pace);
}

}  // namespace crownfield
