#pragma once

namespace engine {

// Makes the signals that would kill the game in the middle of a write harmless, so the failure reaches
// the caller's error path instead: SIGXFSZ (a write past the file-size limit, which then fails with
// EFBIG) and SIGPIPE (a write to a closed pipe or socket, which then fails with EPIPE). Call once at
// start-up, before any thread starts. False (logged) when the system refuses.
bool IgnoreSignalsThatInterruptWrites();

}  // namespace engine
