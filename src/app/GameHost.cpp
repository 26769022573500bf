/*
 * Builds a game step by step, returning a reason when a step fails, then drives it through engine
 * hooks. Create opens the data folder and loads the level before it constructs the host, so the
 * constructor only has to connect parts that already work. A window and view are added when asked
 * for, and StartGame comes last because it installs the hooks and loads the first scene. After
 * that Step only advances the engine, which calls back into those hooks.
 */
#include "app/GameHost.h"

#include <string>
#include <utility>

#include "content/LevelLoader.h"
#ifdef CROWNFIELD_DEVELOPER_TOOLS
#include "engine/devpanel/DeveloperPanel.h"
#endif
#include "engine/physics/PhysicsInstall.h"
#include "engine/platform/Log.h"
#include "game/GameSettings.h"
#include "idle/CurrencyIcons.h"
#include "scenes/DefaultKinds.h"
#include "scenes/DefaultLevel.h"
#include "scenes/GameScenes.h"
#include "scenes/GameSettingsResource.h"
#include "tiles/WalkableTileField.h"

namespace crownfield {

namespace {

// Every problem of a bad level is logged with its place in the file; the message counts them.
std::string ExplainLevelErrors(const LevelLoadResult& loaded, const std::string& levelName) {
    for (const LevelError& error : loaded.errors)
        engine::Log::Error("[Level] " + levelName + ": " + error.ToString());
    return "the level '" + levelName + "' has " + std::to_string(loaded.errors.size()) +
           " problem(s), listed above; the game cannot start";
}

GameHost::CreateResult Failed(GameHost::Failure failure, std::string message) {
    return {nullptr, failure, std::move(message)};
}

}  // namespace

GameHost::CreateResult GameHost::Create(const GameHostOptions& options) {
    std::optional<engine::DataFolder> dataFolder =
        engine::DataFolder::Open(options.applicationName, options.dataFolder);
    if (!dataFolder)
        return Failed(Failure::DataFolder, "cannot use the data folder; see the messages above");
    // Set before the level loads, so that the level's errors reach the file as well.
    if (!options.logFileName.empty())
        engine::Log::SetFile(dataFolder->Path() / options.logFileName);
    KindRegistry kinds = DefaultKinds();
    const bool defaultLevel = options.levelText.empty();
    LevelLoadResult loaded =
        defaultLevel ? LoadDefaultLevel(kinds) : LevelLoader(kinds).LoadText(options.levelText);
    if (!loaded.Succeeded())
        return Failed(Failure::Level,
                      ExplainLevelErrors(loaded, defaultLevel ? std::string(kDefaultLevelName) : "given"));

    InstallGameSettingsLoader();
    if (options.developerTools)
        GameSettings::Instance()->enableCheats = true;
    // The constructor is private, so std::make_unique could not call it. From here on an early
    // return destroys the host, which shuts the engine down although no scene was started.
    std::unique_ptr<GameHost> host(new GameHost(options, std::move(*dataFolder), std::move(kinds)));
    if (options.presentation != Presentation::Headless) {
        const WindowMode mode =
            options.presentation == Presentation::Window ? WindowMode::Desktop : WindowMode::Offscreen;
        GlWindow::OpenResult opened = GlWindow::Open({"Crownfield", options.size, mode});
        if (!opened.window) {
            const bool noDisplay = opened.failure == GlWindow::Failure::NoDisplay;
            return Failed(noDisplay ? Failure::NoDisplay : Failure::Window, opened.message);
        }
        // The window goes in first because the view needs its OpenGL context current when it
        // compiles the shaders.
        host->window_ = std::move(opened.window);
        host->view_ = std::make_unique<GameView>(host->ui_);
        if (std::string error; !host->view_->Initialize(error))
            return Failed(Failure::View, error);
        host->OpenDeveloperPanel();
    }
    host->StartGame(loaded.level);
    return {std::move(host), Failure::None, {}};
}

// Members initialise in the order the class declares them. settings_ and analytics_ therefore read
// the member dataFolder_, not the parameter it was moved from, and the members that take the
// engine or its world must stay declared after engine_.
GameHost::GameHost(const GameHostOptions& options, engine::DataFolder dataFolder, KindRegistry kinds)
    : options_(options),
      dataFolder_(std::move(dataFolder)),
      settings_(dataFolder_.Path()),
      analytics_(dataFolder_.Path(), localClock_),
      icons_(textures_),
      ui_(engine_.GetWorld()),
      input_(engine_.GetWorld()),
      physics_(engine::physics::InstallPhysics(engine_)),
      navigation_(engine_.GetWorld(), WalkableTileField::SurfaceSettings(),
                  WalkableTileField::CrowdSettings()),
      kinds_(std::move(kinds)) {
    IdleFramework::RegisterCurrencyIcons(icons_);
    engine::Services& services = engine_.GetWorld().GetServices();
    platformServed_.push_back(services.Provide(dataFolder_));
    platformServed_.push_back(services.Provide(settings_));
    platformServed_.push_back(services.Provide<engine::LocalClock>(localClock_));
    platformServed_.push_back(services.Provide<engine::AnalyticsSink>(analytics_));
    platformServed_.push_back(services.Provide(textures_));
    platformServed_.push_back(services.Provide(icons_));
}

GameHost::~GameHost() {
    // Runs before any member is destroyed, so code that reacts to the quit still finds the
    // services and the interface alive.
    engine_.Shutdown();
}

void GameHost::OpenDeveloperPanel() {
#ifdef CROWNFIELD_DEVELOPER_TOOLS
    if (!GameSettings::Instance()->CheatsEnabled())
        return;
    std::string error;
    panel_ = engine::devpanel::DeveloperPanel::Create(window_->Handle(), window_->GlContext(), error);
    if (!panel_) {
        engine::Log::Warning("The developer panel cannot open (" + error + "); the game runs without it");
        return;
    }
    panelServed_ = engine_.GetWorld().GetServices().Provide(*panel_);
    // The view keeps a plain pointer to the panel, so the panel must not be replaced while the
    // view still draws.
    view_->SetOverdraw(
        [panel = panel_.get()](PixelSize drawable) { panel->Draw(drawable.width, drawable.height); });
#endif
}

// The hooks capture this, which holds because the host is neither copied nor moved; only the
// unique_ptr to it changes hands.
void GameHost::StartGame(std::shared_ptr<const LevelData> level) {
    // This frame's input snapshot between the stages that feed and read it, then the interface takes its
    // clicks before any component updates; the walkable surface's agents move on the engine clock.
    engine_.AddFrameStartHook([this](float frameTime) {
        for (const std::unique_ptr<InputStage>& stage : inputStages_)
            stage->BeforeSnapshot(input_);
        input_.BeginFrame();
        // This second pass must stay between BeginFrame and ProcessInput: the stages need this
        // frame's snapshot to exist, and the interface reads it next.
        for (const std::unique_ptr<InputStage>& stage : inputStages_)
            stage->AfterSnapshot(input_, ui_, frameTime);
        ui_.ProcessInput(input_.Snapshot());
        navigation_.Update(engine_.GetClock().DeltaTime());
    });
    engine_.AddFrameEndHook([this](float) { settings_.Flush(); });
    if constexpr (kChecksInvariants)
        engine_.AddFrameEndHook([this](float) { CheckInvariants(); });
    // A starting size for the first scene. A host with a view replaces it with the drawable size
    // at each draw; a headless one keeps it.
    ui_.SetScreenSize(static_cast<float>(options_.size.width), static_cast<float>(options_.size.height));
    engine::SceneManager& scenes = engine_.GetWorld().Scenes();
    if (options_.seed)
        scenes.SetSeed(*options_.seed);
    RegisterGameScenes(engine_.GetWorld(), std::move(level));
    scenes.LoadScene(options_.start == StartScene::Loading ? kLoadingSceneIndex : kGameSceneIndex);
}

void GameHost::CheckInvariants() {
    // A rule broken once tends to stay broken: the first reports say what and when, the rest are counted.
    constexpr std::int64_t kLoggedInFull = 20;
    for (const std::string& problem : kinds_.Invariants().Find(engine_.GetWorld())) {
        // Counted before the comparison: violations 1 to 20 are logged in full, the 21st logs only
        // the notice, and from the 22nd on just the number grows. The count runs across frames, so
        // one rule broken in each frame uses up the limit after 20 frames.
        ++invariantViolations_;
        if (invariantViolations_ <= kLoggedInFull)
            engine::Log::Error("[Invariant] frame " + std::to_string(engine_.GetClock().FrameCount()) + ": " +
                               problem);
        else if (invariantViolations_ == kLoggedInFull + 1)
            engine::Log::Error("[Invariant] more broken invariants follow; they are counted, not logged");
    }
}

void GameHost::Step(float seconds) {
    engine_.Step(seconds);
}

void GameHost::StepFrames(int frames) {
    // Each step is 1/60 s, so 60 frames pass one second to the engine however long they really
    // take; zero or a negative count does nothing.
    for (int i = 0; i < frames; ++i)
        engine_.Step(kFrameTime);
}

}  // namespace crownfield
