/*
 * Sends usage events to the world's analytics back end and keeps the counters behind them in its
 * settings store. Start reads the stored state first, because the launch and session events that
 * follow depend on it; OnApplicationQuit writes the end moment from which the next run measures
 * its gap. Services are looked up when needed and may be absent: without a sink nothing is sent,
 * but the counters and log lines go on. One coroutine, started only with `isArcadeIdle`, adds up
 * play time across runs.
 */
#include "analytics/OrvekEventCall.h"

#include <chrono>
#include <string>

#include "analytics/DefaultFloatText.h"
#include "analytics/SessionDate.h"
#include "engine/core/ActiveWorld.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/World.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/routines/StartRoutine.h"
#include "engine/routines/TimeWaits.h"
#include "engine/time/Clock.h"

namespace crownfield {

namespace {

using Registry = engine::SingleInstance<OrvekEventCall>;

}  // namespace

OrvekEventCall* OrvekEventCall::In(engine::World& world) {
    if (OrvekEventCall* registered = Registry::In(world))
        return registered;
    // Reached while no reporter is registered, for instance before one's Awake has run.
    // Registering the find spares later calls the search.
    OrvekEventCall* found = world.FindObjectOfType<OrvekEventCall>();
    if (found != nullptr)
        Registry::Register(world, *found);
    return found;
}

OrvekEventCall* OrvekEventCall::Instance() {
    engine::World* world = engine::ActiveWorld::Get();
    return world != nullptr ? In(*world) : nullptr;
}

// Asks the registry directly, since the class's own In would search the scenes and could register
// another reporter first. `running` is already this object when In found it before its Awake; it
// is then kept like any first one.
void OrvekEventCall::Awake() {
    engine::World& world = GetWorld();
    // The first reporter stays, whichever scene holds it; counting the reporters instead would make two
    // created together remove each other.
    if (OrvekEventCall* running = Registry::In(world); running != nullptr && running != this) {
        engine::Log::Debug("[OrvekEventCall] a reporter is already running; '" + GetObject().GetName() +
                           "' goes");
        world.Destroy(GetObject());
        // Without this return the duplicate would go on to register itself and be marked to
        // survive loads.
        return;
    }
    Registry::Register(world, *this);
    world.Scenes().KeepAcrossLoads(GetObject());
}

void OrvekEventCall::OnDestroy() {
    Registry::Clear(GetWorld(), *this);
}

void OrvekEventCall::Start() {
    ReadVariables();
    GameLaunched();
    SessionStarted();
    if (isArcadeIdle)
        engine::StartRoutine(*this, CountPlaytime());
}

void OrvekEventCall::ReadVariables() {
    // Set before the store is looked up, so a run without a store still reports its length at
    // quit.
    variablesRead_ = true;
    // Must come before ReadPreviousDate, which subtracts the stored moment from it.
    nowDate_ = Now();
    engine::SettingsStore* store = Store();
    if (store == nullptr) {
        engine::Log::Warning("[OrvekEventCall] no settings store: every launch counts as the first");
        return;
    }
    sessions_ = store->GetInt(SESSION_STARTED_KEY, 0);
    engine::Log::Info("sessions: " + std::to_string(sessions_));
    // A count of 0 means no earlier session was stored, so a missing end date is normal and needs
    // no warning.
    if (sessions_ > 0)
        ReadPreviousDate(*store);
}

void OrvekEventCall::ReadPreviousDate(engine::SettingsStore& store) {
    // The moment is written only when the game quits normally, so a session may have left none.
    std::string problem;
    if (!store.HasKey(LAST_SESSION_DATE_KEY)) {
        problem = "is missing";
    } else if (std::string text = store.GetString(LAST_SESSION_DATE_KEY); text.empty()) {
        problem = "is not a text";
    } else if (SessionDate::Reading reading = SessionDate::Decode(text); reading.moment) {
        previousDate_ = reading.moment;
    } else {
        problem = std::move(reading.problem);
    }
    // Each branch above set either the date or the problem, so this one test covers every kind of
    // failure.
    if (!previousDate_) {
        engine::Log::Warning(std::string("[OrvekEventCall] the last session's end (") +
                             LAST_SESSION_DATE_KEY + ") " + problem +
                             "; the time since the last session counts as 0");
        timeSinceLastSession_ = 0.0f;
        return;
    }
    // Both moments are UTC, so a change of time zone between sessions adds nothing. An end at
    // 12:00 and a start at 13:30 give 5400 s, kept as 90 minutes.
    const std::chrono::duration<double> since = nowDate_.utc - *previousDate_;
    timeSinceLastSession_ = static_cast<float>(since.count() / 60.0);
}

// The flag is written after the event, and also when there is no sink. Without a store it cannot
// be kept, so the event goes out at each launch.
void OrvekEventCall::GameLaunched() {
    engine::SettingsStore* store = Store();
    if (store != nullptr && store->GetInt(FIRST_LAUNCH_KEY, 0) != 0)
        return;
    if (engine::AnalyticsSink* sink = Sink())
        sink->PublisherDesignEvent("GameLaunched", 0.0f);
    if (store != nullptr)
        store->SetInt(FIRST_LAUNCH_KEY, 1);
}

// With 99 stored, this run becomes session 100 and is reported and stored. The next run reads 100
// and returns at once, so its quit event carries the number 100 again.
void OrvekEventCall::SessionStarted() {
    if (sessions_ >= MAX_SESSIONS)
        return;
    ++sessions_;
    if (engine::AnalyticsSink* sink = Sink())
        sink->PublisherDesignEvent("Session:" + std::to_string(sessions_) + ":Started",
                                   timeSinceLastSession_);
    engine::Log::Info("Sessions are: " + std::to_string(sessions_) +
                      " and time since last session is: " + DefaultFloatText(timeSinceLastSession_));
    if (engine::SettingsStore* store = Store())
        store->SetInt(SESSION_STARTED_KEY, sessions_);
}

void OrvekEventCall::OnApplicationQuit() {
    // A game that quits before its first frame started no session, so it has none to end.
    if (!variablesRead_)
        return;
    // From here on NowDate() gives the quit moment instead of the start.
    nowDate_ = Now();
    if (engine::SettingsStore* store = Store())
        store->SetString(LAST_SESSION_DATE_KEY, SessionDate::Encode(nowDate_));
    SessionPlayed();
}

void OrvekEventCall::SessionPlayed() {
    // The length runs from the clock's startup, not from this component's Start.
    const auto seconds = static_cast<float>(RealtimeSinceStartup());
    if (engine::AnalyticsSink* sink = Sink())
        sink->PublisherDesignEvent("Session:" + std::to_string(sessions_) + ":Played", seconds);
    engine::Log::Info("Session Time: " + DefaultFloatText(seconds));
}

void OrvekEventCall::LevelStarted(int levelID) {
    LevelProgression(levelID, engine::ProgressionStatus::Start, "Level started: ");
}

void OrvekEventCall::LevelCompleted(int levelID) {
    LevelProgression(levelID, engine::ProgressionStatus::Complete, "Level Completed: ");
}

void OrvekEventCall::LevelFailed(int levelID) {
    LevelProgression(levelID, engine::ProgressionStatus::Fail, "Level Failed: ");
}

void OrvekEventCall::LevelProgression(int levelID, engine::ProgressionStatus status,
                                      std::string_view logPrefix) {
    // Widened before adding 1, so that the largest int does not overflow: 2147483647 gives
    // "2147483648".
    const std::string level = std::to_string(static_cast<long long>(levelID) + 1);
    if (engine::AnalyticsSink* sink = Sink())
        sink->PublisherProgressionEvent(status, "Level " + level, 0.0f);
    engine::Log::Info(std::string(logPrefix) + level);
}

void OrvekEventCall::PlaytimeReached(float playtime) {
    if (!isArcadeIdle)
        return;
    const std::string seconds = DefaultFloatText(playtime);
    if (engine::AnalyticsSink* sink = Sink())
        sink->ServiceDesignEvent("PlaytimeReached:" + seconds);
    engine::Log::Info("Playtime Reached: " + seconds + " seconds");
}

void OrvekEventCall::LevelReached(std::string_view levelID) {
    if (!isArcadeIdle)
        return;
    if (engine::AnalyticsSink* sink = Sink())
        sink->ServiceDesignEvent("LevelReached:" + std::string(levelID));
    engine::Log::Info("Level Reached: " + std::string(levelID));
}

engine::Routine OrvekEventCall::CountPlaytime() {
    float total = 0.0f;
    if (const engine::SettingsStore* store = Store())
        total = store->GetFloat(TOTAL_PLAYTIME_KEY, 0.0f);
    double then = RealtimeSinceStartup();
    while (true) {
        co_await engine::WaitForSecondsRealtime(PLAYTIME_INTERVAL);
        const double now = RealtimeSinceStartup();
        // Adds the time measured, not the nominal interval, since the wait can resume late: a
        // resume after 60.02 s adds 60.02. Only full waits are added, so a session of 150 s
        // contributes about 120.
        total += static_cast<float>(now - then);
        then = now;
        if (engine::SettingsStore* store = Store())
            store->SetFloat(TOTAL_PLAYTIME_KEY, total);
        PlaytimeReached(total);
    }
}

engine::AnalyticsSink* OrvekEventCall::Sink() const {
    return GetWorld().GetServices().Find<engine::AnalyticsSink>();
}

engine::SettingsStore* OrvekEventCall::Store() const {
    return GetWorld().GetServices().Find<engine::SettingsStore>();
}

// A clock among the world's services takes precedence, so a world can run on a time of its own.
engine::LocalDateTime OrvekEventCall::Now() const {
    if (const engine::LocalClock* clock = GetWorld().GetServices().Find<engine::LocalClock>())
        return clock->Now();
    return engine::SystemLocalClock().Now();
}

// Without a clock this stays 0, so session lengths and play-time additions are 0 too.
double OrvekEventCall::RealtimeSinceStartup() const {
    const engine::Clock* clock = GetWorld().GetServices().Find<engine::Clock>();
    return clock != nullptr ? clock->RealtimeSinceStartup() : 0.0;
}

}  // namespace crownfield
