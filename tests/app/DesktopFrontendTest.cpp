/*
 * Runs the real frame loop on an offscreen window and checks what a game component sees of focus,
 * pointer, keys and quitting. The fixture hooks into the engine: input starts afresh at the start
 * of a frame, and at its end a script step may push SDL events, which the loop then delivers
 * before the next frame. A step at frame 2 therefore shows its effect in frame 3. The Probe
 * component records what reached the game, and the tests compare those records after the loop or
 * the screenshot run has returned.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#ifdef CROWNFIELD_DEVELOPER_TOOLS
#include <imgui.h>

#include "engine/devpanel/DeveloperPanel.h"
#endif
#include "PngReader.h"
#include "app/DesktopFrontend.h"
#include "app/ScreenshotRunner.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace crownfield {
namespace {

// Records what the game saw, frame by frame.
class Probe : public engine::Component {
public:
    int updates = 0;
    int updatesWithoutFocus = 0;
    std::vector<bool> focusChanges;
    int quits = 0;
    std::vector<engine::Vector2> presses;
    std::vector<engine::Key> keys;
    int cancelFrame = 0;
    // Atomic because the helper thread in the focus test polls it while the loop's thread writes
    // it. The other fields are touched by the loop's thread alone.
    std::atomic<bool> paused{false};

protected:
    void Update() override {
        // Counted first, so the frame numbers recorded below start at 1 and match the script's
        // numbers.
        ++updates;
        if (!hasFocus_)
            ++updatesWithoutFocus;
        const engine::Input& input = GetWorld().GetServices().Get<engine::Input>();
        if (input.PointerDown())
            presses.push_back(input.PointerPosition());
        if (input.PointerCanceled())
            cancelFrame = updates;
        // M and N are the two keys the tests press; another key would have to be added here to be
        // recorded.
        for (engine::Key key : {engine::Key::M, engine::Key::N})
            if (input.KeyPressed(key))
                keys.push_back(key);
    }
    void OnApplicationFocus(bool hasFocus) override {
        hasFocus_ = hasFocus;
        focusChanges.push_back(hasFocus);
        paused = !hasFocus;
    }
    void OnApplicationQuit() override { ++quits; }

private:
    // Starts as true, so updates before the first focus event count as focused.
    bool hasFocus_ = true;
};

// An offscreen window and a game with one probe; `script` runs at the end of the given frames.
class FrontendTest : public ::testing::Test {
protected:
    static constexpr PixelSize kSize{320, 200};
    static constexpr int kRunawayFrames = 600;

    void SetUp() override {
        // The window comes first because the view's Initialize needs its GL context. A failed
        // ASSERT in SetUp makes GoogleTest skip the test body, so the tests may use the window and
        // the view without checking them again.
        opened = GlWindow::Open({"test", kSize, WindowMode::Offscreen});
        ASSERT_TRUE(opened.window) << opened.message;
        view = std::make_unique<GameView>(ui);
        std::string error;
        ASSERT_TRUE(view->Initialize(error)) << error;
        engine.AddFrameStartHook([this](float) { input.BeginFrame(); });
        engine.AddFrameEndHook([this](float) { RunScript(); });
        // The world owns the probe; this pointer is valid as long as the engine member lives.
        probe = &engine.GetWorld().CreateObject("probe").AddComponent<Probe>();
    }

    void RunScript() {
        ++frames;
        // Frames without a step are common, so find is used rather than operator[], which would
        // insert an empty function and then fail when called.
        if (auto step = script.find(frames); step != script.end())
            step->second();
        if (frames == kRunawayFrames)
            Push(SDL_QUIT);  // a broken loop ends the test instead of hanging it
    }

    // For events that belong to no window, such as SDL_QUIT. SDL copies the event into its queue,
    // so a local variable is enough here and in the helpers below.
    static void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    // Also called from the helper thread of the focus test, which works because SDL_PushEvent may
    // be used from any thread.
    void PushWindowEvent(Uint8 what) const {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(opened.window->Handle());
        SDL_PushEvent(&event);
    }
    // Coordinates are in SDL's sense, from the top left corner with y growing downwards; the probe
    // reports them from the bottom left.
    void PushMouseMotion(int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.windowID = SDL_GetWindowID(opened.window->Handle());
        SDL_PushEvent(&event);
    }
    void PushKey(Uint32 type, SDL_Keycode key) const {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.windowID = SDL_GetWindowID(opened.window->Handle());
        SDL_PushEvent(&event);
    }
    void PushLeftClick(Uint32 type, int x, int y) const {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = SDL_GetWindowID(opened.window->Handle());
        SDL_PushEvent(&event);
    }
    void PushLeftClickDown(int x, int y) const {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = SDL_GetWindowID(opened.window->Handle());
        SDL_PushEvent(&event);
    }

    // The order of these members matters, since they are destroyed from the last to the first: the
    // view goes before the window it draws in and the UI it refers to, and the engine goes last
    // because input and ui hold on to its world.
    engine::Engine engine;
    engine::InputCollector input{engine.GetWorld()};
    engine::ui::UiSystem ui{engine.GetWorld()};
    GlWindow::OpenResult opened;
    std::unique_ptr<GameView> view;
    Probe* probe = nullptr;
    int frames = 0;
    std::map<int, std::function<void()>> script;
};

TEST_F(FrontendTest, PausesWhileUnfocusedAndQuitsWhenTheWindowCloses) {
    std::thread player;
    // A press without a release, so the pointer is still held when the focus goes away after frame
    // 4.
    script[2] = [&] { PushLeftClickDown(10, 20); };
    script[4] = [&] {
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        // Comes back a while after the game paused; a loop that kept stepping would step meanwhile.
        player = std::thread([this] {
            // The deadline keeps the thread from waiting forever if the pause never comes; the
            // focus is then given back anyway and the checks below fail instead of hanging.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!probe->paused && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
    };
    script[6] = [&] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); };

    DesktopFrontend(engine, *opened.window, *view, input).Run();
    // The thread uses the probe and the window, so it must end before the test does.
    player.join();

    // Frames 1 to 4 run before the pause and 5 and 6 after it; the close event pushed at the end
    // of frame 6 stops the loop before a seventh.
    EXPECT_EQ(probe->updates, 6);
    EXPECT_EQ(probe->updatesWithoutFocus, 0);
    EXPECT_EQ(probe->focusChanges, (std::vector<bool>{false, true}));
    EXPECT_EQ(probe->quits, 1);
    ASSERT_EQ(probe->presses.size(), 1u);
    // The click at y = 20 from the top of a 200 pixel window is 180 from the bottom.
    EXPECT_EQ(probe->presses[0], engine::Vector2(10, kSize.height - 20)) << "pixels from the bottom left";
    EXPECT_EQ(probe->cancelFrame, 5) << "the held pointer is let go when focus is lost";
}

TEST_F(FrontendTest, QuitRequestEndsTheLoopWithTheQuitNotification) {
    script[1] = [] { Push(SDL_QUIT); };
    DesktopFrontend(engine, *opened.window, *view, input).Run();
    EXPECT_EQ(probe->updates, 1);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(FrontendTest, ScreenshotStepsTheFramesAndWritesTheWindowsPicture) {
    const auto file = std::filesystem::temp_directory_path() / "crownfield-frontend-test-shot.png";
    // A picture left by an earlier run must not make this one pass.
    std::filesystem::remove(file);
    ScreenshotReport report = ScreenshotRunner(engine, *opened.window, *view).Run(5, file);
    ASSERT_TRUE(report.written) << report.error;
    EXPECT_EQ(probe->updates, 5);
    EXPECT_EQ(report.frames, 5);

    std::string error;
    std::optional<testing::Picture> picture = testing::ReadPng(file.string(), error);
    ASSERT_TRUE(picture.has_value()) << error;
    EXPECT_EQ(picture->width, kSize.width);
    EXPECT_EQ(picture->height, kSize.height);
}

#ifdef CROWNFIELD_DEVELOPER_TOOLS
// A panel window in the top left corner with a text field. The game hears a click over the window only
// once the pointer has left it, and keys only while the field does not have the focus. The panel learns
// where the pointer is from the events a frame before it decides, as Dear ImGui does.
TEST_F(FrontendTest, DeveloperPanelKeepsThePointerOverItsWindowAndTheKeysWhileTyping) {
    std::string error;
    std::unique_ptr<engine::devpanel::DeveloperPanel> panel =
        engine::devpanel::DeveloperPanel::Create(opened.window->Handle(), opened.window->GlContext(), error);
    ASSERT_TRUE(panel) << error;
    bool focusField = false;
    char text[32] = "";
    panel->AddSection([&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(160, 100));
        ImGui::Begin("Tools");
        if (focusField) {
            // Applies to the next widget, so it has to come directly before the text field. The
            // flag is cleared to ask for the focus just once.
            ImGui::SetKeyboardFocusHere();
            focusField = false;
        }
        ImGui::InputText("##amount", text, sizeof text);
        ImGui::End();
    });
    view->SetOverdraw([&](PixelSize drawable) { panel->Draw(drawable.width, drawable.height); });
    // The pointer moves onto the 160 by 100 panel one frame before the click, and likewise moves
    // off it before the second click, so the panel knows where it is when it decides.
    script[2] = [&] { PushMouseMotion(50, 50); };
    script[3] = [&] { PushLeftClick(SDL_MOUSEBUTTONDOWN, 50, 50); };
    script[4] = [&] { PushLeftClick(SDL_MOUSEBUTTONUP, 50, 50); };
    script[5] = [&] { PushMouseMotion(300, 180); };
    script[6] = [&] { PushLeftClick(SDL_MOUSEBUTTONDOWN, 300, 180); };
    script[7] = [&] { PushLeftClick(SDL_MOUSEBUTTONUP, 300, 180); };
    script[8] = [&] { PushKey(SDL_KEYDOWN, SDLK_m); };
    script[9] = [&] {
        PushKey(SDL_KEYUP, SDLK_m);
        // N follows two frames later, which gives the field time to take the focus.
        focusField = true;
    };
    script[11] = [&] { PushKey(SDL_KEYDOWN, SDLK_n); };
    script[13] = [] { Push(SDL_QUIT); };

    DesktopFrontend frontend(engine, *opened.window, *view, input);
    frontend.SetEventFilter([&](const SDL_Event& event) { return panel->Offer(event); });
    frontend.Run();

    ASSERT_EQ(probe->presses.size(), 1u) << "the click over the panel stays with the panel";
    EXPECT_NEAR(probe->presses[0].x, 300.0f, 1e-3f);
    EXPECT_NEAR(probe->presses[0].y, kSize.height - 180.0f, 1e-3f) << "pixels from the bottom left";
    EXPECT_EQ(probe->keys, (std::vector<engine::Key>{engine::Key::M})) << "N went into the text field";
    // Thirteen frames run before the quit; the bound leaves one of them free not to have been
    // drawn.
    EXPECT_GE(panel->FrameCount(), 12);
    // The callback refers to the local panel, while the view belongs to the fixture and outlives
    // this function.
    view->SetOverdraw(nullptr);
}
#endif

}  // namespace
}  // namespace crownfield
