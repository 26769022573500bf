#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "app/GameHost.h"

// The level loader with every kind of the game, and the game playing a level it accepted: no level may
// crash either. A level that is refused says why; one that is accepted starts, runs a few frames and
// shuts down (saving into a scratch folder).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using crownfield::fuzz::FuzzCheck;
    static const bool quiet = (crownfield::fuzz::QuietLog(), true);
    (void)quiet;
    static const crownfield::fuzz::ScratchFolder folder;
    folder.Empty();
    crownfield::GameHostOptions options;
    options.levelText.assign(crownfield::fuzz::AsText(data, size));
    if (options.levelText.empty())
        return 0;  // an empty text means the default level
    options.dataFolder = folder.Path();
    options.start = crownfield::StartScene::Game;
    options.presentation = crownfield::Presentation::Headless;
    options.seed = 1;
    crownfield::GameHost::CreateResult created = crownfield::GameHost::Create(options);
    if (!created.host) {
        FuzzCheck(created.failure == crownfield::GameHost::Failure::Level && !created.message.empty(),
                  "a level that does not start says why");
        return 0;
    }
    created.host->StepFrames(30);
    return 0;
}
