#include "app/WebFrontend.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/ui/Screen.h"
#include "player/PlayerController.h"
#include "resources/CollectibleController.h"

namespace crownfield {

namespace {

// The page's one game, for the functions the page calls.
WebFrontend* thePage = nullptr;

}  // namespace

WebFrontend::WebFrontend(std::unique_ptr<GameHost> host)
    : host_(std::move(host)), loop_(*host_), storedStamp_(DataFolderStamp()) {
    thePage = this;
}

WebFrontend::~WebFrontend() {
    SDL_DelEventWatch(&WebFrontend::WatchEvent, this);
    if (thePage == this)
        thePage = nullptr;
}

void WebFrontend::Start() {
    if (started_)
        return;
    started_ = true;
    SDL_AddEventWatch(&WebFrontend::WatchEvent, this);
    loop_.Begin();
    // 0 frames per second: on the browser's animation frames, at the display's rate. No simulated
    // infinite loop: main returns and the page keeps the game.
    emscripten_set_main_loop_arg(&WebFrontend::Frame, this, 0, 0);
}

void WebFrontend::Frame(void* self) {
    static_cast<WebFrontend*>(self)->RunFrame();
}

void WebFrontend::RunFrame() {
    ReadSafeArea();
    const double started = emscripten_get_now();
    if (!loop_.RunOnce()) {
        Stop();
        return;
    }
    frameMilliseconds_ += emscripten_get_now() - started;
    if (++framesTimed_ == 1) {
        EM_ASM({
            if (Module["firstFrame"])
                Module["firstFrame"]();
        });
    }
    SyncStorageIfChanged();
}

void WebFrontend::Stop() {
    emscripten_cancel_main_loop();
    loop_.End();
    SyncStorage();
}

// Runs inside the browser's event, when SDL queues it: a hidden tab gets no animation frames, so the
// game pauses and saves here, not in the next frame.
int WebFrontend::WatchEvent(void* self, SDL_Event* event) {
    auto* page = static_cast<WebFrontend*>(self);
    const bool hidden = event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN;
    if (hidden || event->type == SDL_APP_TERMINATING) {
        page->loop_.Pause();
        page->SyncStorage();
    }
    return 0;
}

void WebFrontend::ReadSafeArea() {
    // The page keeps the device's safe-area insets in CSS pixels; the interface wants drawable pixels.
    const double ratio = emscripten_get_device_pixel_ratio();
    auto inset = [ratio](int side) {
        return static_cast<float>(ratio * EM_ASM_DOUBLE(
                                              {
                                                  const insets = Module["safeAreaInsets"];
                                                  return insets ? (insets[$0] || 0) : 0;
                                              },
                                              side));
    };
    host_->Interface().SetSafeArea({inset(0), inset(1), inset(2), inset(3)});
}

std::string WebFrontend::DataFolderStamp() const {
    std::string stamp;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(host_->Data().Path(), error)) {
        std::error_code ignored;
        const auto size =
            static_cast<unsigned long long>(entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0);
        const auto time = static_cast<long long>(
            std::filesystem::last_write_time(entry.path(), ignored).time_since_epoch().count());
        stamp +=
            entry.path().filename().string() + ":" + std::to_string(size) + ":" + std::to_string(time) + ";";
    }
    return stamp;
}

void WebFrontend::SyncStorageIfChanged() {
    std::string stamp = DataFolderStamp();
    if (stamp == storedStamp_)
        return;
    storedStamp_ = std::move(stamp);
    SyncStorage();
}

// The page's storage writer runs one write-back at a time and repeats once when asked during one.
void WebFrontend::SyncStorage() {
    storedStamp_ = DataFolderStamp();
    EM_ASM({
        if (Module["syncStorage"])
            Module["syncStorage"]();
    });
}

std::string WebFrontend::Status() const {
    std::string text;
    for (const std::string& line : host_->Summary().Collect(host_->World()))
        text += line + "\n";
    char line[128];
    if (const auto* hero = host_->World().FindObjectOfType<PlayerController>()) {
        const engine::Vector3 at = hero->GetTransform().GetPosition();
        std::snprintf(line, sizeof line, "hero: %.2f %.2f %.2f\n", at.x, at.y, at.z);
        text += line;
    }
    for (const auto* coin : host_->World().FindObjectsOfType<CollectibleController>()) {
        const engine::Vector3 at = coin->GetTransform().GetPosition();
        std::snprintf(line, sizeof line, "coin: %.2f %.2f %.2f %g\n", at.x, at.y, at.z,
                      static_cast<double>(coin->Amount().amount));
        text += line;
    }
    if (framesTimed_ > 0) {
        std::snprintf(line, sizeof line, "frame ms: %.3f\n", frameMilliseconds_ / framesTimed_);
        text += line;
    }
    return text;
}

}  // namespace crownfield

// What the page may ask the game (see WebFrontend::Status); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* crownfield_status() {
    static std::string text;
    text = crownfield::thePage != nullptr ? crownfield::thePage->Status() : std::string();
    return text.c_str();
}
