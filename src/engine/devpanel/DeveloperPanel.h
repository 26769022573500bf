#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;
struct ImGuiContext;

namespace engine::devpanel {

// The developer panel: Dear ImGui windows over the game's picture, in a build made with developer tools.
// It knows nothing of any game: whoever wants a window adds a section, a function that draws its ImGui
// widgets (its own ImGui::Begin and End included) while the panel's frame is open.
//
// Events reach the panel first (Offer); while it wants the pointer or the keyboard, the frontend keeps
// those events from the game. It writes no settings file (no imgui.ini) and no log file.
//
// Make, use and destroy it with the window's GL context current. One panel per process at a time: Dear
// ImGui's backends keep their state in globals.
class DeveloperPanel {
public:
    using Section = std::function<void()>;
    using SectionId = uint64_t;

    // The panel for `window` and its OpenGL context (3.3 core); empty with the reason in `error` when
    // ImGui's backends cannot start on it.
    static std::unique_ptr<DeveloperPanel> Create(SDL_Window* window, void* glContext, std::string& error);
    ~DeveloperPanel();
    DeveloperPanel(const DeveloperPanel&) = delete;
    DeveloperPanel& operator=(const DeveloperPanel&) = delete;

    // Hands an event to the panel; true when the game must not see it: a pointer event while the panel
    // wants the pointer (it is over a panel window, or dragging in one), a key or text event while it
    // wants the keyboard (a text field has the focus). Every event reaches the panel either way.
    bool Offer(const SDL_Event& event);
    bool WantsPointer() const;
    bool WantsKeyboard() const;

    // Sections are drawn in the order added; a section may add or remove sections while it draws,
    // which takes effect from the next frame.
    SectionId AddSection(Section section);
    void RemoveSection(SectionId id);
    size_t SectionCount() const { return sections_.size(); }

    // One ImGui frame with every section, drawn over the framebuffer bound now, `width` × `height`
    // pixels.
    void Draw(int width, int height);
    int64_t FrameCount() const { return frames_; }

private:
    explicit DeveloperPanel(ImGuiContext* context) : context_(context) {}
    void MakeCurrent() const;

    struct Entry {
        SectionId id;
        Section draw;
    };
    struct Pointer {
        float x = 0.0f, y = 0.0f;
        bool seen = false;
    };
    ImGuiContext* context_;
    Pointer pointer_;  // in window points, from the last pointer event offered
    std::vector<Entry> sections_;
    SectionId nextId_ = 1;
    int64_t frames_ = 0;
};

}  // namespace engine::devpanel
