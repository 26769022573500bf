#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameView.h"
#include "app/GlWindow.h"
#include "app/InputStage.h"
#include "content/KindRegistry.h"
#include "content/LevelData.h"
#include "engine/core/Services.h"
#include "engine/input/InputCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileAnalyticsSink.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/IconLibrary.h"
#include "engine/ui/UiSystem.h"

#ifdef CROWNFIELD_DEVELOPER_TOOLS
namespace engine::devpanel {
class DeveloperPanel;
}
#endif

namespace crownfield {

// Where the game begins: in the loading scene, which brings in the game scene behind its fade (the
// player's start), or straight in the game scene (tests and benchmarks).
enum class StartScene { Loading, Game };

// How the game is shown: not at all, into an offscreen picture (SDL's offscreen driver), or in a window
// on the player's display.
enum class Presentation { Headless, Offscreen, Window };

struct GameHostOptions {
    // The data folder's name under the user's data folder, and the folder itself when `dataFolder` is
    // empty: $XDG_DATA_HOME/<applicationName> and so on (see engine::DataFolder).
    std::string applicationName = "crownfield";
    std::filesystem::path dataFolder;
    // When set, the log goes to this file in the data folder too (the log is the process's: the
    // executable asks for it, tests do not).
    std::string logFileName;
    std::optional<uint64_t> seed;
    PixelSize size = LaunchOptions::kDefaultSize;
    StartScene start = StartScene::Loading;
    Presentation presentation = Presentation::Headless;
    // When set, the text of a level file to play instead of the default level (tools that try levels).
    std::string levelText;
    // Turns the game settings' cheats on for the process (--developer-tools); only a build with
    // developer tools has any (GameSettings::CheatsEnabled).
    bool developerTools = false;
};

// Builds with debug checks (no NDEBUG) check the game's invariants after every frame.
#ifdef NDEBUG
inline constexpr bool kBuildChecksInvariants = false;
#else
inline constexpr bool kBuildChecksInvariants = true;
#endif

// One game: it owns everything the game runs on, registers the services in its engine's world, loads
// the default level and starts the first scene. Any number of headless hosts may live side by side in
// one process, each its own game (its world, clock, input, interface, physics, navigation, settings and
// data folder); only one may have a window, offscreen or not.
//
// Each frame, before the components: the input stages before the snapshot, the input snapshot, the
// stages after it, the interface's clicks, the navigation step on the engine clock; after the frame: the
// settings are flushed, and in builds with debug checks the game's invariants are checked (see
// InvariantChecks). Physics steps inside the frame loop.
//
// Destruction order: the game is told it quits (Engine::Shutdown, which saves), then the view and the
// window, the input stages (a recorder finishes its file), the navigation, input and interface go (each
// removing itself from the world's services), then the engine with its world and its physics, then the icons,
// textures, the analytics file and the local clock, settings (flushed) and the data folder, which the world's
// last destroy hooks may still reach.
class GameHost {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr bool kChecksInvariants = kBuildChecksInvariants;

    enum class Failure { None, DataFolder, Level, NoDisplay, Window, View };
    struct CreateResult {
        std::unique_ptr<GameHost> host;  // empty on failure
        Failure failure = Failure::None;
        std::string message;  // why, for the player; details are in the log
    };

    static CreateResult Create(const GameHostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // One frame of `seconds` real time.
    void Step(float seconds = kFrameTime);
    void StepFrames(int frames);

    engine::Engine& Engine() { return engine_; }
    engine::World& World() { return engine_.GetWorld(); }
    engine::InputCollector& Input() { return input_; }
    engine::ui::UiSystem& Interface() { return ui_; }
    engine::physics::PhysicsWorld& Physics() { return physics_; }
    engine::navigation::NavigationSystem& Navigation() { return navigation_; }
    engine::SettingsStore& Settings() { return settings_; }
    // Where the game's analytics events go: "analytics.jsonl" in the data folder.
    const engine::FileAnalyticsSink& Analytics() const { return analytics_; }
    const engine::DataFolder& Data() const { return dataFolder_; }
    const GameHostOptions& Options() const { return options_; }
    // The lines the subsystems registered for the end of a headless run.
    const SummaryLines& Summary() const { return kinds_.Summary(); }
    // How many broken invariants the frames so far found (the first ones are logged in full); always 0
    // without kChecksInvariants.
    std::int64_t InvariantViolations() const { return invariantViolations_; }
    // Adds a stage to every frame's input after those added before (see InputStage); the host keeps it
    // until it goes.
    template <class Stage>
    Stage& AddInputStage(std::unique_ptr<Stage> stage) {
        Stage& added = *stage;
        inputStages_.push_back(std::move(stage));
        return added;
    }
    // The window and the view that draws into it; both null for a headless host.
    GlWindow* Window() { return window_.get(); }
    GameView* View() { return view_.get(); }
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    // The developer panel over the view: only in a build with developer tools, for a host with a view
    // whose game settings enable the cheats; registered in the world's services. Null otherwise.
    engine::devpanel::DeveloperPanel* DeveloperPanel() {
        return panel_.get();
    }
#endif

private:
    GameHost(const GameHostOptions& options, engine::DataFolder dataFolder, KindRegistry kinds);
    // Over the view, when the build and the game settings allow it; without it the game runs as a
    // player's would (logged).
    void OpenDeveloperPanel();
    // Hooks, seed, scenes; the level must have loaded.
    void StartGame(std::shared_ptr<const LevelData> level);
    void CheckInvariants();

    GameHostOptions options_;
    engine::DataFolder dataFolder_;
    engine::SettingsStore settings_;
    engine::SystemLocalClock localClock_;
    engine::FileAnalyticsSink analytics_;  // stamps its lines with the local clock
    engine::render::TextureStore textures_;
    engine::ui::IconLibrary icons_;
    // Registrations of what outlives the world; released after it, when nothing is left to remove.
    std::vector<engine::ServiceRegistration> platformServed_;
    engine::Engine engine_;
    engine::ui::UiSystem ui_;
    engine::InputCollector input_;
    engine::physics::PhysicsWorld& physics_;  // kept by the engine's fixed-step hook
    engine::navigation::NavigationSystem navigation_;
    KindRegistry kinds_;
    std::vector<std::unique_ptr<InputStage>> inputStages_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GameView> view_;  // after the window: destroyed while its context is current
    std::int64_t invariantViolations_ = 0;
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    std::unique_ptr<engine::devpanel::DeveloperPanel> panel_;  // after the view, for the same reason
    engine::ServiceRegistration panelServed_;                  // last: it goes first
#endif
};

}  // namespace crownfield
