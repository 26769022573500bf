#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameHost.h"
#include "app/SessionSetup.h"
#include "engine/platform/TempFolder.h"
#include "idle/IdleManager.h"
#include "player/PlayerController.h"

namespace crownfield {
namespace {

constexpr engine::Vector2 kTouch{640.0f, 300.0f};
constexpr float kDragPixels = 60.0f;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// One run of the default level as the executable makes it (the session setup before and after the
// host), headless, in the game scene, on the data folder given.
class Session {
public:
    Session(const LaunchOptions& launch, const std::filesystem::path& folder) {
        GameHostOptions options;
        options.dataFolder = folder;
        options.start = StartScene::Game;
        options.presentation = Presentation::Headless;
        options.seed = launch.seed;
        SessionSetup::Failure failure;
        setup_ = SessionSetup::Prepare(launch, options, failure);
        if (!setup_)
            throw std::runtime_error(failure.message);
        GameHost::CreateResult created = GameHost::Create(options);
        if (!created.host)
            throw std::runtime_error(created.message);
        host_ = std::move(created.host);
        if (!setup_->Attach(*host_, failure))
            throw std::runtime_error(failure.message);
    }

    GameHost& Host() { return *host_; }
    SessionSetup& Setup() { return *setup_; }
    engine::Vector3 HeroPosition() {
        return host_->World().FindObjectOfType<PlayerController>()->GetTransform().GetPosition();
    }
    float Money() { return IdleFramework::IdleManager::Instance()->CurrentMoney(); }

    // Walks the hero with a finger drag towards `way` (screen up is the world's +z) for `seconds`.
    void Walk(engine::Vector2 way, float seconds) {
        engine::InputCollector& input = host_->Input();
        const engine::Vector2 held = kTouch + way.Normalized() * kDragPixels;
        input.TouchDown(1, kTouch.x, kTouch.y);
        host_->StepFrames(1);
        input.TouchMove(1, held.x, held.y);
        host_->StepFrames(static_cast<int>(seconds * 60.0f));
        input.TouchUp(1, held.x, held.y);
        host_->StepFrames(30);
    }
    // Steps every recorded frame with its recorded frame time.
    void ReplayToTheEnd() {
        while (const std::optional<float> frameTime = setup_->Replayer()->NextFrameTime())
            host_->Step(*frameTime);
    }
    // Quits: the game saves as it goes.
    void Quit() { host_.reset(); }

private:
    std::optional<SessionSetup> setup_;
    std::unique_ptr<GameHost> host_;
};

// A session that starts from saved progress and collects coins is recorded, then replayed in an empty
// data folder: the replay starts from the recorded progress, and the game saves the very same record.
TEST(Replay, ARecordedSessionEndsInTheSameSaveRecordByteForByte) {
    engine::TempFolder played;
    engine::TempFolder replayed;
    const std::filesystem::path record = played / "session.rec";
    {
        Session earlier(LaunchOptions{}, played.Path());
        earlier.Walk({0.24f, 0.97f}, 4.0f);  // onto the coin north of the start
        earlier.Quit();
    }
    ASSERT_TRUE(std::filesystem::exists(played / "save_data.json")) << "the earlier session saved";

    LaunchOptions recording;
    recording.recordFile = record.string();
    recording.seed = 41;
    engine::Vector3 recordedEnd;
    {
        Session session(recording, played.Path());
        const float before = session.Money();
        session.Walk({1.0f, -1.0f}, 4.5f);  // onto the coin south-east of the start
        session.Walk({-1.0f, 0.3f}, 3.0f);
        ASSERT_GT(session.Money(), before) << "the recorded session collected a coin";
        recordedEnd = session.HeroPosition();
        session.Quit();
    }
    const std::string savedByTheRecording = ReadFile(played / "save_data.json");

    LaunchOptions replaying;
    replaying.replayFile = record.string();
    Session replay(replaying, replayed.Path());
    EXPECT_TRUE(replay.Setup().Warnings().empty());
    replay.ReplayToTheEnd();
    EXPECT_EQ(replay.Setup().Replayer()->FramesReplayed(), replay.Setup().Replayer()->FrameCount());
    const engine::Vector3 replayedEnd = replay.HeroPosition();
    EXPECT_EQ(replayedEnd.x, recordedEnd.x);
    EXPECT_EQ(replayedEnd.z, recordedEnd.z);
    replay.Quit();
    EXPECT_EQ(ReadFile(replayed / "save_data.json"), savedByTheRecording);
}

}  // namespace
}  // namespace crownfield
