#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr int kGameSceneIndex = 0;

void RegisterScenes(engine::Engine& engine) {
    engine.GetWorld().Scenes().RegisterScene(kGameSceneIndex, "Game", [](engine::Scene&) {});
}

int RunGame(const crownfield::LaunchOptions& options) {
    if (!engine::DataFolder::Initialize(options.dataDir)) {
        std::fprintf(stderr, "crownfield: cannot use the data folder; see the messages above\n");
        return 1;
    }
    engine::Log::SetFile(engine::DataFolder::Current() / "crownfield.log");
    engine::SettingsStore settings(engine::DataFolder::Current());
    engine::SettingsStore::SetCurrent(&settings);

    int result = 0;
    {
        engine::Engine engine;
        engine.AddFrameEndHook([&settings](float) { settings.Flush(); });
        if (options.seed)
            engine.GetWorld().Scenes().SetSeed(*options.seed);
        RegisterScenes(engine);
        engine.GetWorld().Scenes().LoadScene(kGameSceneIndex);
        if (!options.headless) {
            engine::Log::Info("No window yet: running the game headless for " +
                              std::to_string(options.seconds) + " s of game time.");
        }
        crownfield::HeadlessRunner runner(engine);
        std::fputs(runner.Run(options.seconds).ToText().c_str(), stdout);
        engine.Shutdown();
    }
    settings.Flush();
    engine::SettingsStore::SetCurrent(nullptr);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    crownfield::ParseResult parsed = crownfield::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "crownfield: %s\n\n%s", parsed.error.c_str(), crownfield::UsageText().c_str());
        return 2;
    }
    if (parsed.options->showHelp) {
        std::fputs(crownfield::UsageText().c_str(), stdout);
        return 0;
    }
    return RunGame(*parsed.options);
}
