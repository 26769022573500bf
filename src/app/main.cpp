#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopFrontend.h"
#include "app/GameView.h"
#include "app/GlWindow.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "engine/input/InputCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/LoadingManager.h"
#include "idle/CurrencyIcons.h"
#include "scenes/DefaultKinds.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "tiles/WalkableTileField.h"
#include "ui/LevelUpPopup.h"
#include "ui/SettingsPopup.h"

namespace {

// The folder under the user's data folder that holds the save record, the settings and the log.
constexpr std::string_view kDataFolderName = "crownfield";

// A bad level never starts the game: every problem is logged with its place in the file, then the
// game exits with a message saying so.
std::shared_ptr<const crownfield::LevelData> LoadLevelOrExplain() {
    crownfield::LevelLoadResult loaded = crownfield::LoadDefaultLevel();
    const std::string levelName(crownfield::kDefaultLevelName);
    for (const crownfield::LevelError& error : loaded.errors)
        engine::Log::Error("[Level] " + levelName + ": " + error.ToString());
    if (!loaded.Succeeded()) {
        std::fprintf(stderr,
                     "crownfield: the level '%s' has %zu problem(s), listed above; the game cannot start\n",
                     levelName.c_str(), loaded.errors.size());
    }
    return loaded.level;
}

// The developer's --open-dialog: the dialog opens at once in the first frame after loading is done.
void OpenDialogAfterLoading(engine::Engine& engine, const std::string& dialog) {
    if (dialog.empty())
        return;
    engine.AddFrameStartHook([dialog, opened = false](float) mutable {
        if (opened || !crownfield::LoadingManager::IsDone())
            return;
        opened = true;
        if (dialog == "settings" && crownfield::SettingsPopup::Instance() != nullptr)
            crownfield::SettingsPopup::Instance()->Show(true);
        if (dialog == "levelup" && crownfield::LevelUpPopup::Instance() != nullptr)
            crownfield::LevelUpPopup::Instance()->Show(true);
    });
}

int RunHeadless(engine::Engine& engine, double seconds) {
    const crownfield::KindRegistry kinds = crownfield::DefaultKinds();
    crownfield::HeadlessRunner runner(engine, kinds.Summary());
    std::fputs(runner.Run(seconds).ToText().c_str(), stdout);
    return 0;
}

int RunScreenshot(engine::Engine& engine, engine::ui::UiSystem& ui,
                  const crownfield::LaunchOptions& options) {
    crownfield::GlWindow::OpenResult opened =
        crownfield::GlWindow::Open({"Crownfield", options.size, crownfield::WindowMode::Offscreen});
    if (!opened.window) {
        std::fprintf(stderr,
                     "crownfield: cannot render offscreen: %s\n"
                     "(offscreen rendering needs Mesa's EGL and DRI drivers: libegl1 and libgl1-mesa-dri,\n"
                     "which scripts/install-deps installs)\n",
                     opened.message.c_str());
        return 1;
    }
    crownfield::GameView view(ui);
    if (std::string error; !view.Initialize(error)) {
        std::fprintf(stderr, "crownfield: cannot render offscreen: %s\n", error.c_str());
        return 1;
    }
    crownfield::ScreenshotRunner runner(engine, *opened.window, view);
    crownfield::ScreenshotReport report = runner.Run(options.frames, options.screenshotFile);
    if (!report.written) {
        std::fprintf(stderr, "crownfield: %s", report.ToText().c_str());
        return 1;
    }
    std::fputs(report.ToText().c_str(), stdout);
    return 0;
}

// Empty when there is no display to open a window on.
std::optional<int> RunDesktop(engine::Engine& engine, engine::InputCollector& input, engine::ui::UiSystem& ui,
                              const crownfield::LaunchOptions& options) {
    crownfield::GlWindow::OpenResult opened =
        crownfield::GlWindow::Open({"Crownfield", options.size, crownfield::WindowMode::Desktop});
    if (!opened.window) {
        if (opened.failure == crownfield::GlWindow::Failure::NoDisplay) {
            std::fprintf(stderr, "crownfield: no display to open a window on (%s)\n", opened.message.c_str());
            return std::nullopt;
        }
        std::fprintf(stderr, "crownfield: %s\n", opened.message.c_str());
        return 1;
    }
    crownfield::GameView view(ui);
    if (std::string error; !view.Initialize(error)) {
        std::fprintf(stderr, "crownfield: cannot draw the game: %s\n", error.c_str());
        return 1;
    }
    crownfield::DesktopFrontend(engine, *opened.window, view, input).Run();
    return 0;
}

int RunFrontend(engine::Engine& engine, engine::InputCollector& input, engine::ui::UiSystem& ui,
                const crownfield::LaunchOptions& options) {
    if (!options.screenshotFile.empty())
        return RunScreenshot(engine, ui, options);
    if (!options.headless) {
        if (std::optional<int> result = RunDesktop(engine, input, ui, options))
            return *result;
        std::fprintf(stderr, "crownfield: running the game headless for %.0f s of game time instead\n",
                     options.seconds);
    }
    return RunHeadless(engine, options.seconds);
}

int RunGame(const crownfield::LaunchOptions& options) {
    std::optional<engine::DataFolder> dataFolder = engine::DataFolder::Open(kDataFolderName, options.dataDir);
    if (!dataFolder) {
        std::fprintf(stderr, "crownfield: cannot use the data folder; see the messages above\n");
        return 1;
    }
    engine::Log::SetFile(dataFolder->Path() / "crownfield.log");
    std::shared_ptr<const crownfield::LevelData> level = LoadLevelOrExplain();
    if (!level)
        return 1;
    engine::SettingsStore settings(dataFolder->Path());

    // Pictures shared by the interface and the renderer; headless runs keep them on the CPU only.
    engine::render::TextureStore textures;
    engine::ui::IconLibrary icons(textures);
    IdleFramework::RegisterCurrencyIcons(icons);
    int result = 0;
    {
        engine::Engine engine;
        engine::ServiceRegistration texturesServed = engine.GetWorld().GetServices().Provide(textures);
        engine::ServiceRegistration iconsServed = engine.GetWorld().GetServices().Provide(icons);
        engine::ServiceRegistration folderServed = engine.GetWorld().GetServices().Provide(*dataFolder);
        engine::ServiceRegistration settingsServed = engine.GetWorld().GetServices().Provide(settings);
        engine::InputCollector input(engine.GetWorld());
        engine::ui::UiSystem ui(engine.GetWorld());
        // This frame's input snapshot, then the interface takes its clicks before any component updates.
        engine.AddFrameStartHook([&input, &ui](float) {
            input.BeginFrame();
            ui.ProcessInput(input.Snapshot());
        });
        engine.AddFrameEndHook([&settings](float) { settings.Flush(); });
        // The ground-plane physics, and the walkable surface the level's tiles join, stepped on the engine
        // clock.
        engine::physics::InstallPhysics(engine);
        engine::navigation::NavigationSystem navigation(engine.GetWorld(),
                                                        crownfield::WalkableTileField::SurfaceSettings(),
                                                        crownfield::WalkableTileField::CrowdSettings());
        engine.AddFrameStartHook(
            [&navigation, &engine](float) { navigation.Update(engine.GetClock().DeltaTime()); });
        if (options.seed)
            engine.GetWorld().Scenes().SetSeed(*options.seed);
        crownfield::RegisterGameScenes(engine.GetWorld(), level);
        // The loading scene brings in the game scene behind its fade.
        engine.GetWorld().Scenes().LoadScene(crownfield::kLoadingSceneIndex);
        OpenDialogAfterLoading(engine, options.openDialog);
        result = RunFrontend(engine, input, ui, options);
        engine.Shutdown();
    }
    settings.Flush();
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
