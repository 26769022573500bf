#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/DesktopFrontend.h"
#include "app/GameHost.h"

union SDL_Event;

namespace crownfield {

// The game in a browser page (the web build): the same window, input translator and renderer as on the
// desktop (SDL's browser video driver draws into the page's canvas with WebGL 2), with the frame loop on
// the browser's animation frames instead of a loop of its own.
//
// The data folder is the page's persistent storage (IndexedDB, mounted by the page before the game
// starts); whenever a file in it has changed, it is written back to the browser's storage after the
// frame. When the tab is hidden or closed the game pauses and saves at once, inside the browser's
// event (no animation frame comes while a tab is hidden), and the storage is written back. The safe
// area the page reads from the device (a notch, rounded corners) reaches the interface every frame.
class WebFrontend {
public:
    explicit WebFrontend(std::unique_ptr<GameHost> host);
    ~WebFrontend();
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    // Hands the loop to the browser; returns at once. The frontend must live as long as the page.
    void Start();

    GameHost& Host() { return *host_; }
    // For the page and its tests: the headless summary's lines (currencies, level, ...), then
    // "hero: x y z", a "coin: x y z amount" for each coin on the ground and "frame ms: t", the mean time
    // the frames took to step and draw.
    std::string Status() const;

private:
    static void Frame(void* self);
    static int WatchEvent(void* self, SDL_Event* event);
    void RunFrame();
    void Stop();
    void ReadSafeArea();
    // Writes the data folder back to the browser's storage when a file in it changed since the last time.
    void SyncStorageIfChanged();
    void SyncStorage();
    std::string DataFolderStamp() const;

    std::unique_ptr<GameHost> host_;
    DesktopFrontend loop_;
    std::string storedStamp_;
    double frameMilliseconds_ = 0.0;
    int64_t framesTimed_ = 0;
    bool started_ = false;
};

}  // namespace crownfield
