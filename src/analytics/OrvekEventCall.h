#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/routines/Routine.h"

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace crownfield {

// The game's usage reporter: the first launch, the start of each session with the minutes since the
// previous one ended, the session's length when the game quits, a play-time milestone every minute of
// real time, and each captured kingdom as a level reached. The events go to the world's analytics back
// end (engine::AnalyticsSink; none, none sent), the counters it keeps between runs to the settings store.
//
// One reporter runs per game: the first one created registers and moves to the scene kept across loads;
// every later one (another in the same scene, or the next load's copy) destroys its object at creation.
//
// Before the first frame: reads the stored counters, reports the first launch (once ever), then the
// session's start, up to the 100th session; with `isArcadeIdle` it starts counting play time. At quit it
// stores the moment ("lastSessionDate") and reports the session's length, also past the 100th session.
class OrvekEventCall : public engine::Component {
public:
    static constexpr const char* FIRST_LAUNCH_KEY = "first_launch";
    static constexpr const char* SESSION_STARTED_KEY = "SessionStarted";
    static constexpr const char* LAST_SESSION_DATE_KEY = "lastSessionDate";
    static constexpr const char* TOTAL_PLAYTIME_KEY = "totalPlaytime";
    // Sessions past this one start unreported and the counter stays.
    static constexpr int MAX_SESSIONS = 100;
    // Seconds of real time between two play-time milestones.
    static constexpr float PLAYTIME_INTERVAL = 60.0f;

    // The reporter of `world`, or of the running game (see engine::ActiveWorld): the registered one, else
    // the first found in the loaded scenes, which is then registered; nullptr when there is none.
    static OrvekEventCall* In(engine::World& world);
    static OrvekEventCall* Instance();

    // Play-time milestones and captured kingdoms are reported only when set; set it before the first frame.
    bool isArcadeIdle = false;

    // The publisher's design events: "GameLaunched", "Session:<n>:Started", "Session:<n>:Played".
    void GameLaunched();
    void SessionStarted();
    void SessionPlayed();
    // The publisher's progression events of level `levelID` + 1 ("Level 3" for 2), score 0.
    void LevelStarted(int levelID);
    void LevelCompleted(int levelID);
    void LevelFailed(int levelID);
    // The second service's design events, with `isArcadeIdle` only: "PlaytimeReached:<seconds>" with the
    // lifetime play time, and "LevelReached:<id>", which a kingdom sends with its id when it is captured.
    void PlaytimeReached(float playtime);
    void LevelReached(std::string_view levelID);

    int Sessions() const { return sessions_; }
    // Minutes from the end of the previous session to this start; 0 without a readable stored moment.
    float TimeSinceLastSession() const { return timeSinceLastSession_; }
    const std::optional<engine::LocalDateTime::Moment>& PreviousDate() const { return previousDate_; }
    const engine::LocalDateTime& NowDate() const { return nowDate_; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void ReadVariables();
    void ReadPreviousDate(engine::SettingsStore& store);
    void LevelProgression(int levelID, engine::ProgressionStatus status, std::string_view logPrefix);
    engine::Routine CountPlaytime();

    engine::AnalyticsSink* Sink() const;
    engine::SettingsStore* Store() const;
    engine::LocalDateTime Now() const;
    double RealtimeSinceStartup() const;

    float timeSinceLastSession_ = 0.0f;
    int sessions_ = 0;
    std::optional<engine::LocalDateTime::Moment> previousDate_;
    engine::LocalDateTime nowDate_;
    bool variablesRead_ = false;
};

}  // namespace crownfield
