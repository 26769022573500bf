/*
 * Samples a running game on two separate schedules of game time, one for the planners' milestones
 * and one for timeline points, and writes what it gathered as JSON. AfterFrame and Finish each
 * build a new PlayView and stop early while the economy is not loaded. Finish belongs after the
 * last AfterFrame and before ToJson or Write, since those two use only the points and milestones
 * stored by then.
 */
#include "autoplay/PacingReport.h"

#include <nlohmann/json.hpp>

#include "autoplay/DefaultPlanners.h"
#include "autoplay/PlayView.h"
#include "engine/platform/AtomicFile.h"

namespace crownfield {

namespace {

// AfterFrame and Finish must pass this test before they call TakePoint, which uses Idle() without
// a null check of its own.
bool Loaded(const PlayView& view) {
    return view.Idle() != nullptr && view.Idle()->CurrentLevel() != IdleFramework::IdleManager::NOT_LOADED;
}

// The object's name stands in for a currency without data, so its amount still has a key in the
// report.
std::string CurrencyId(const IdleFramework::CurrencyController& currency) {
    return currency.GetCurrencyData() != nullptr ? currency.GetCurrencyData()->Id()
                                                 : currency.GetObject().GetName();
}

}  // namespace

PacingReport::PacingReport(engine::World& world) : PacingReport(world, DefaultPlanners()) {}

PacingReport::PacingReport(engine::World& world, std::vector<std::unique_ptr<Planner>> planners)
    : world_(world), planners_(std::move(planners)) {}

void PacingReport::AfterFrame() {
    const PlayView view(world_);
    if (!Loaded(view))
        return;
    lastTime_ = view.GameTime();
    // The next look counts from this frame, not from when this one was due, so a long frame brings
    // one look and no burst to catch up: due at 1.25 but run at 1.40, the next is due at 1.65.
    if (lastTime_ >= nextLook_) {
        nextLook_ = lastTime_ + OBSERVE_SECONDS;
        for (const std::unique_ptr<Planner>& planner : planners_)
            planner->Observe(view, milestones_);
    }
    // A frame that lands on 34.2 while 10 was due takes a single point, stamped 34.2, and leaves
    // 40 as the next.
    if (lastTime_ >= nextPoint_) {
        TakePoint(view);
        // The next point falls on the next whole interval, however long this frame was.
        while (nextPoint_ <= lastTime_)
            nextPoint_ += INTERVAL;
    }
}

void PacingReport::Finish() {
    const PlayView view(world_);
    if (!Loaded(view))
        return;
    // What the run's last frame reached belongs in the report, although the next look was not due.
    for (const std::unique_ptr<Planner>& planner : planners_)
        planner->Observe(view, milestones_);
    // The comparison is strict: when AfterFrame has already taken a point at this very time, a
    // second one would break the rule of rising times that PacingTables::Read checks.
    if (timeline_.empty() || timeline_.back().time < view.GameTime())
        TakePoint(view);
}

void PacingReport::TakePoint(const PlayView& view) {
    Point point;
    point.time = view.GameTime();
    point.level = view.Idle()->CurrentLevel() + 1;
    point.xp = view.Idle()->CurrentXp();
    // Empty handles are skipped, so a point may hold fewer currencies than the economy lists.
    for (const engine::Handle<IdleFramework::CurrencyController>& currency : view.Idle()->Currencies()) {
        if (currency)
            point.currencies.emplace_back(CurrencyId(*currency), currency->Amount());
    }
    for (const std::unique_ptr<Planner>& planner : planners_)
        planner->Count(view, point.counts);
    timeline_.push_back(std::move(point));
}

std::string PacingReport::ToJson() const {
    // The ordered kind of JSON keeps keys as they were inserted; the plain kind would sort them by
    // name.
    nlohmann::ordered_json report;
    report["format"] = FORMAT;
    report["interval"] = INTERVAL;
    report["end"] = timeline_.empty() ? 0.0 : timeline_.back().time;
    nlohmann::ordered_json currencies = nlohmann::ordered_json::array();
    // The list of ids comes from the first point alone, and PacingTables::Read looks up just these
    // ids in every point.
    if (!timeline_.empty()) {
        for (const auto& [id, amount] : timeline_.front().currencies)
            currencies.push_back(id);
    }
    report["currencies"] = currencies;
    nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
    for (const Point& point : timeline_) {
        nlohmann::ordered_json entry;
        entry["time"] = point.time;
        entry["level"] = point.level;
        entry["xp"] = point.xp;
        entry["currencies"] = nlohmann::ordered_json::object();
        for (const auto& [id, amount] : point.currencies)
            entry["currencies"][id] = amount;
        entry["counts"] = nlohmann::ordered_json::object();
        for (const PacingCount& count : point.counts)
            entry["counts"][count.name] = count.value;
        timeline.push_back(std::move(entry));
    }
    report["timeline"] = std::move(timeline);
    nlohmann::ordered_json milestones = nlohmann::ordered_json::array();
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array of
    // arrays.
    for (const MilestoneLog::Milestone& milestone : milestones_.All())
        milestones.push_back({{"name", milestone.name}, {"time", milestone.gameSeconds}});
    report["milestones"] = std::move(milestones);
    return report.dump(1) + "\n";
}

bool PacingReport::Write(const std::filesystem::path& file, std::string& error) const {
    if (!engine::WriteFileAtomically(file, ToJson())) {
        error = "cannot write the report '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace crownfield
