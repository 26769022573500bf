#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/MilestoneLog.h"
#include "autoplay/Planner.h"
#include "engine/core/World.h"

namespace crownfield {

// How a run paces, for the pacing report: a point of the timeline every INTERVAL seconds of game time
// (the level, the XP, every currency, and the counts the planners keep: tiles, buildings and what
// later concerns add) and the milestones the planners see, each with its game time. It only reads the
// game; it follows any run, played by a person, by the player that plays by itself or by a replay.
//
// Report format 1, JSON:
//   {"format": 1, "interval": 10, "end": <game seconds>, "currencies": [<ids in the economy's order>],
//    "timeline": [{"time": t, "level": <1-based>, "xp": x, "currencies": {<id>: amount, ...},
//                  "counts": {<name>: n, ...}}, ...],
//    "milestones": [{"name": "first tile unlocked", "time": t}, ...]}
// Times are seconds of game time since the game started; the timeline's times rise.
class PacingReport {
public:
    static constexpr int FORMAT = 1;
    static constexpr double INTERVAL = 10.0;
    // Game seconds between looks for milestones.
    static constexpr double OBSERVE_SECONDS = 0.25;

    struct Point {
        double time = 0.0;
        int level = 0;
        float xp = 0.0f;
        std::vector<std::pair<std::string, float>> currencies;
        std::vector<PacingCount> counts;
    };

    // Watches `world` with every planner of the game (for their milestones and counts).
    explicit PacingReport(engine::World& world);
    PacingReport(engine::World& world, std::vector<std::unique_ptr<Planner>> planners);

    // After every frame: looks for milestones and takes a point when the next one is due. Nothing before
    // the game scene's economy has loaded.
    void AfterFrame();
    // Looks for milestones a last time and takes the last point, at the run's end, unless one was just
    // taken.
    void Finish();

    const std::vector<Point>& Timeline() const { return timeline_; }
    const MilestoneLog& Milestones() const { return milestones_; }
    std::string ToJson() const;
    // False, with `error` naming the file, when it cannot be written.
    bool Write(const std::filesystem::path& file, std::string& error) const;

private:
    void TakePoint(const PlayView& view);

    engine::World& world_;
    std::vector<std::unique_ptr<Planner>> planners_;
    std::vector<Point> timeline_;
    MilestoneLog milestones_;
    double nextPoint_ = 0.0;
    double nextLook_ = 0.0;
    double lastTime_ = 0.0;
};

}  // namespace crownfield
