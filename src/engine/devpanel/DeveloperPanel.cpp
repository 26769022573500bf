/*
 * Runs a private Dear ImGui context on the game's window: it takes in SDL events, tells the caller
 * which ones to withhold from the game, and draws the added sections over the picture. Create
 * builds the context and both backends, and the destructor takes them down in reverse. Between
 * them, Offer feeds events in and Draw turns them into one ImGui frame. ImGui's current context is
 * a global, so each method that touches ImGui selects its own context first.
 */
#include "engine/devpanel/DeveloperPanel.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/platform/Log.h"

namespace engine::devpanel {

namespace {

// The shaders' language of the 3.3 core context the game's window makes.
constexpr const char* kGlslVersion = "#version 330 core";

bool IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

// Text input and editing count as keyboard events, since typing in a panel's text field produces
// them beside the key events.
bool IsKeyboardEvent(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT ||
           event.type == SDL_TEXTEDITING;
}

}  // namespace

std::unique_ptr<DeveloperPanel> DeveloperPanel::Create(SDL_Window* window, void* glContext,
                                                       std::string& error) {
    if (window == nullptr || glContext == nullptr) {
        error = "the developer panel needs a window with an OpenGL context";
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    // Kept so that a failed start can put back whichever context was current before; after a
    // successful start the new one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's layout is not kept between runs
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The backends attach to the current context, so it must exist first; each failure below
    // undoes just the steps that had succeeded.
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "Dear ImGui's SDL backend does not start";
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
        error = "Dear ImGui's OpenGL backend does not start";
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    Log::Info("Developer panel ready (Dear ImGui " + std::string(ImGui::GetVersion()) + ")");
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<DeveloperPanel>(new DeveloperPanel(context));
}

DeveloperPanel::~DeveloperPanel() {
    MakeCurrent();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void DeveloperPanel::MakeCurrent() const {
    ImGui::SetCurrentContext(context_);
}

bool DeveloperPanel::Offer(const SDL_Event& event) {
    MakeCurrent();
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Remembered for Draw, which puts it into ImGui's input itself.
    if (event.type == SDL_MOUSEMOTION)
        pointer_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), true};
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        pointer_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y), true};
    // The answer comes from capture flags that ImGui works out in NewFrame, so it reflects the
    // last frame drawn. Events of neither kind, such as window events, reach both panel and game.
    if (IsPointerEvent(event))
        return WantsPointer();
    if (IsKeyboardEvent(event))
        return WantsKeyboard();
    return false;
}

bool DeveloperPanel::WantsPointer() const {
    MakeCurrent();
    return ImGui::GetIO().WantCaptureMouse;
}

bool DeveloperPanel::WantsKeyboard() const {
    MakeCurrent();
    return ImGui::GetIO().WantCaptureKeyboard;
}

DeveloperPanel::SectionId DeveloperPanel::AddSection(Section section) {
    // Ids count up from 1 and are not reused, so removing a stale id cannot hit a later section.
    const SectionId id = nextId_++;
    sections_.push_back({id, std::move(section)});
    return id;
}

void DeveloperPanel::RemoveSection(SectionId id) {
    std::erase_if(sections_, [id](const Entry& entry) { return entry.id == id; });
}

void DeveloperPanel::Draw(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    MakeCurrent();
    // Both backends prepare their part before ImGui::NewFrame. The size and pointer corrections
    // sit in between, after the SDL backend has written its values and before NewFrame reads them.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The picture's own size when SDL reports none.
    if (io.DisplaySize.x <= 0.0f || io.DisplaySize.y <= 0.0f)
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // The pointer where the offered events left it: the SDL backend asks SDL's mouse state only while
    // the window has the keyboard focus, which an offscreen window never has.
    if (pointer_.seen)
        io.MousePos = ImVec2(pointer_.x, pointer_.y);
    ImGui::NewFrame();
    const std::vector<Entry> drawing = sections_;  // sections may change the list while they draw
    for (const Entry& entry : drawing)
        entry.draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++frames_;
}

}  // namespace engine::devpanel
