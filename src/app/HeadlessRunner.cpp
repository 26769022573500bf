#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "idle/CurrencyController.h"
#include "idle/FormatCoins.h"
#include "idle/IdleManager.h"

namespace crownfield {

std::string HeadlessSummary::ToText() const {
    char text[160];
    std::snprintf(text, sizeof text, "frames: %lld\ngame time: %.2f s\nwall time: %.1f ms\n",
                  static_cast<long long>(frames), gameSeconds, wallMilliseconds);
    std::string result = text;
    if (level > 0)
        result += "level: " + std::to_string(level) + "\n";
    for (const auto& [title, amount] : currencies) {
        result += title + ": " + IdleFramework::FormatCoins(amount) + "\n";
    }
    return result;
}

HeadlessSummary HeadlessRunner::Run(double seconds) {
    auto started = std::chrono::steady_clock::now();
    const int64_t firstFrame = engine_.GetClock().FrameCount();
    const auto frames = static_cast<int64_t>(seconds / kFrameTime + 0.5);
    for (int64_t i = 0; i < frames; ++i)
        engine_.Step(kFrameTime);
    auto elapsed = std::chrono::steady_clock::now() - started;

    HeadlessSummary summary;
    summary.frames = engine_.GetClock().FrameCount() - firstFrame;
    summary.gameSeconds = engine_.GetClock().GameTime();
    summary.wallMilliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
    if (const IdleFramework::IdleManager* economy = IdleFramework::IdleManager::Instance()) {
        summary.level = economy->CurrentLevel() + 1;
        for (const auto& currency : economy->Currencies()) {
            if (currency.IsAlive())
                summary.currencies.emplace_back(currency->Title(), currency->Amount());
        }
    }
    return summary;
}

}  // namespace crownfield
