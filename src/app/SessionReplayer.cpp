/*
 * Feeds a session record back one frame at a time. NextFrameTime reads a frame and keeps it; the
 * AfterSnapshot that follows puts its input and screen size in place and marks it used. That order
 * matters: without a freshly read frame AfterSnapshot changes nothing, so whatever the devices
 * gave stays. Differences stands apart from playback and only compares two headers.
 */
#include "app/SessionReplayer.h"

#include <cstdio>

namespace crownfield {

namespace {

std::string Hex(uint64_t value) {
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::optional<float> SessionReplayer::NextFrameTime() {
    frameWaiting_ = reader_->Next(frame_);
    if (!frameWaiting_)
        return std::nullopt;
    return frame_.frameTime;
}

void SessionReplayer::AfterSnapshot(engine::InputCollector& input, engine::ui::UiSystem& ui,
                                    float /*frameTime*/) {
    if (!frameWaiting_)
        return;
    frameWaiting_ = false;
    input.Snapshot() = frame_.input;
    ui.SetScreenSize(frame_.screenSize.x, frame_.screenSize.y);
}

std::vector<std::string> SessionReplayer::Differences(const SessionHeader& recorded,
                                                      const SessionHeader& thisGame) {
    std::vector<std::string> differences;
    if (recorded.gameVersion != thisGame.gameVersion) {
        differences.push_back("it was recorded by the game built from " + recorded.gameVersion +
                              "; this game is " + thisGame.gameVersion);
    }
    if (recorded.levelName != thisGame.levelName) {
        differences.push_back("it was recorded on the level '" + recorded.levelName + "'; this game plays '" +
                              thisGame.levelName + "'");
    } else if (recorded.levelDigest != thisGame.levelDigest) {
        // Reached only when the names match, so a different level gives one line and not a digest
        // line as well.
        differences.push_back("the level '" + recorded.levelName + "' has changed since it was recorded (" +
                              Hex(recorded.levelDigest) + ", now " + Hex(thisGame.levelDigest) + ")");
    }
    return differences;
}

}  // namespace crownfield
