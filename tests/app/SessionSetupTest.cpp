/*
 * Records a short session, prepares a replay from it, and checks both the start options and the
 * files in the replay's data folder. Record writes the file, and Prepare points the launch options
 * at it and lets SessionSetup fill in host or, on refusal, failure. Both are fixture members, so a
 * second Prepare in one test works on what the first one left. A record that does not fit is
 * refused with exit code 2, or accepted with a warning when the replay is wanted anyway.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/SessionSetup.h"
#include "engine/platform/TempFolder.h"

namespace crownfield {
namespace {

// A missing file reads as an empty string, so tests that care about absence ask the file system
// instead.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on file before the
    // next line runs.
    std::ofstream(file, std::ios::binary) << text;
}

class SessionSetupTest : public ::testing::Test {
protected:
    // A record of this game (or of the build named) with `frames` quiet frames; `finished` false takes
    // its end mark away, as a crash would.
    void Record(const std::string& gameVersion, int frames = 3, bool finished = true) {
        // Starting from this game's own header keeps the other fields matching, so a test that
        // passes another version gets a mismatch in that alone.
        SessionHeader header = SessionSetup::ThisGame();
        header.gameVersion = gameVersion;
        header.seed = 1234;
        header.startsInGameScene = true;
        header.screenSize = {720.0f, 1280.0f};
        header.dataFiles = {{"save_data.json", "{\"entities\":{\"a\":{}}}"}, {"settings.json", "{}"}};
        std::string error;
        auto writer = SessionRecordWriter::Create(record, header, error);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(writer, nullptr) << error;
        for (int i = 0; i < frames; ++i)
            writer->Write(1.0f / 60.0f, header.screenSize, engine::Input{});
        writer->Finish();
        if (!finished) {
            // One byte and two 8-byte values, 17 in all. This must match the end mark the writer
            // puts down, or the cut would reach into the last frame or leave part of the mark.
            constexpr int kEndMarkBytes = 1 + 8 + 8;
            std::filesystem::resize_file(record, std::filesystem::file_size(record) - kEndMarkBytes);
        }
    }

    std::optional<SessionSetup> Prepare(bool anyway) {
        LaunchOptions launch;
        launch.replayFile = record.string();
        launch.replayAnyway = anyway;
        host.dataFolder = replayData.Path();
        return SessionSetup::Prepare(launch, host, failure);
    }

    engine::TempFolder folder;
    // Apart from the record's own folder, because preparing a replay replaces and removes files
    // here.
    engine::TempFolder replayData;
    std::filesystem::path record = folder / "bug.rec";
    GameHostOptions host;
    SessionSetup::Failure failure;
};

TEST_F(SessionSetupTest, AReplayStartsFromTheRecordedSeedScreenSceneAndProgress) {
    Record(SessionSetup::ThisGame().gameVersion);
    // Three fates for files already there: save_data.json is in the record and gets overwritten,
    // the cheats save is not and must go, and the log is no progress and stays.
    WriteFile(replayData / "save_data.json", "{\"entities\":{\"other\":{}}}");
    WriteFile(replayData / "cheats_save_data.json", "{}");
    WriteFile(replayData / "crownfield.log", "kept");

    std::optional<SessionSetup> setup = Prepare(false);
    ASSERT_TRUE(setup.has_value()) << failure.message;
    EXPECT_TRUE(setup->Warnings().empty());
    EXPECT_EQ(host.seed, 1234u);
    EXPECT_EQ(host.size, (PixelSize{720, 1280}));
    EXPECT_EQ(host.start, StartScene::Game);
    EXPECT_EQ(ReadFile(replayData / "save_data.json"), "{\"entities\":{\"a\":{}}}");
    EXPECT_EQ(ReadFile(replayData / "settings.json"), "{}");
    EXPECT_FALSE(std::filesystem::exists(replayData / "cheats_save_data.json"))
        << "progress the recorded session did not have is not there when it starts again";
    EXPECT_EQ(ReadFile(replayData / "crownfield.log"), "kept");
}

TEST_F(SessionSetupTest, ARecordOfAnotherBuildIsRefusedUnlessTheReplayIsWantedAnyway) {
    Record("0123abcd-someone-elses");
    std::optional<SessionSetup> setup = Prepare(false);
    ASSERT_FALSE(setup.has_value());
    EXPECT_EQ(failure.exitCode, 2);
    EXPECT_NE(failure.message.find("does not fit this game: it was recorded by the game built from "
                                   "0123abcd-someone-elses; this game is " +
                                   SessionSetup::ThisGame().gameVersion),
              std::string::npos)
        << failure.message;
    // The check comes before any file is written, so a refused replay leaves the folder as it was.
    EXPECT_FALSE(std::filesystem::exists(replayData / "save_data.json")) << "nothing is touched";

    // The same record and folder again; only the wish to go on has changed, and the mismatch
    // becomes a single warning.
    setup = Prepare(true);
    ASSERT_TRUE(setup.has_value()) << failure.message;
    ASSERT_EQ(setup->Warnings().size(), 1u);
    EXPECT_NE(setup->Warnings()[0].find("the replay may drift"), std::string::npos) << setup->Warnings()[0];
}

TEST_F(SessionSetupTest, ARecordCutShortIsRefusedOrReplayedAsFarAsItGoes) {
    // The version matches, so the missing end mark is the only thing wrong, and the message can
    // still count the 5 whole frames.
    Record(SessionSetup::ThisGame().gameVersion, 5, false);
    ASSERT_FALSE(Prepare(false).has_value());
    EXPECT_EQ(failure.exitCode, 2);
    EXPECT_NE(failure.message.find("is cut short after 5 frame(s)"), std::string::npos) << failure.message;

    std::optional<SessionSetup> setup = Prepare(true);
    ASSERT_TRUE(setup.has_value()) << failure.message;
    ASSERT_EQ(setup->Warnings().size(), 1u);
    EXPECT_NE(setup->Warnings()[0].find("replaying the frames it has"), std::string::npos);
}

}  // namespace
}  // namespace crownfield
