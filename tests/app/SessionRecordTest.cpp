/*
 * Writes a session record to a temporary folder, then reads it back whole, cut at each possible
 * length, and damaged in chosen places. AHeader and SomeFrames give the same values at every call,
 * so they serve both as what is written and as what is expected. WrittenRecord joins them into the
 * bytes that the cut and damage tests change in memory and pass to FromBytes. The reader reports
 * trouble through a kind and a message, and with a cut record it may still hand out a reader for
 * the frames that are whole.
 */
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/SessionRecord.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSnapshotCodec.h"
#include "engine/platform/TempFolder.h"

namespace crownfield {
namespace {

using Kind = SessionRecordProblem::Kind;

// The last data file must stay empty and keep its name: the UnknownFramePart case finds the first
// frame by stepping over that name and a 4-byte length.
SessionHeader AHeader() {
    SessionHeader header;
    header.gameVersion = "0123456789ab-dirty";
    header.levelName = "levels/default";
    header.levelDigest = 0xfeedface12345678ULL;
    header.seed = 99;
    header.startsInGameScene = true;
    header.screenSize = {1280.0f, 720.0f};
    header.dataFiles = {{"save_data.json", "{\"entities\":{}}"}, {"settings.json", ""}};
    return header;
}

// Frames with a changing frame time, a resize half way and a drag, as a window session has them.
std::vector<SessionFrame> SomeFrames() {
    // One collector serves all frames, so a held pointer or key carries over from one snapshot to
    // the next.
    engine::InputCollector collector;
    std::vector<SessionFrame> frames;
    for (int i = 0; i < 40; ++i) {
        // Pressed at frame 5, moved in frames 6 to 29, let go at 30. The key S goes down at 33 and
        // stays held to the end.
        if (i == 5)
            collector.PointerDown(600.0f, 300.0f);
        if (i > 5 && i < 30)
            collector.PointerMove(600.0f + static_cast<float>(i) * 1.5f, 300.0f);
        if (i == 30)
            collector.PointerUp(650.0f, 300.0f);
        if (i == 33)
            collector.KeyDown(engine::Key::S);
        collector.BeginFrame();
        SessionFrame frame;
        // Frames 3, 10, 17, 24, 31 and 38 get the longer time.
        frame.frameTime = i % 7 == 3 ? 0.0213f : 1.0f / 60.0f;
        // The screen turns at frame 20, while the drag is still going on.
        frame.screenSize = i < 20 ? engine::Vector2{1280.0f, 720.0f} : engine::Vector2{720.0f, 1280.0f};
        frame.input = collector.Snapshot();
        frames.push_back(frame);
    }
    return frames;
}

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode matters: text mode could change line-end bytes on some platforms and spoil the
    // record.
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class SessionRecordTest : public ::testing::Test {
protected:
    // The bytes of a finished record of SomeFrames().
    std::string WrittenRecord() {
        std::string error;
        auto writer = SessionRecordWriter::Create(file, AHeader(), error);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. The null check below then ends it early with an empty string.
        EXPECT_NE(writer, nullptr) << error;
        if (!writer)
            return {};
        for (const SessionFrame& frame : SomeFrames())
            writer->Write(frame.frameTime, frame.screenSize, frame.input);
        // The writer is still alive when the file is read on the next line, so Finish itself has
        // to bring all bytes to the file.
        EXPECT_TRUE(writer->Finish());
        return ReadAll(file);
    }

    engine::TempFolder folder;
    // Built from the folder, so it has to be declared after it.
    std::filesystem::path file = folder / "session.rec";
};

TEST_F(SessionRecordTest, AFinishedRecordReadsBackFrameForFrame) {
    WrittenRecord();
    SessionRecordReader::OpenResult opened = SessionRecordReader::Open(file);
    ASSERT_NE(opened.reader, nullptr) << opened.problem.message;
    EXPECT_EQ(opened.problem.kind, Kind::None);

    const SessionHeader& header = opened.reader->Header();
    const SessionHeader expected = AHeader();
    EXPECT_EQ(header.gameVersion, expected.gameVersion);
    EXPECT_EQ(header.levelName, expected.levelName);
    EXPECT_EQ(header.levelDigest, expected.levelDigest);
    EXPECT_EQ(header.seed, expected.seed);
    EXPECT_EQ(header.startsInGameScene, expected.startsInGameScene);
    EXPECT_EQ(header.screenSize, expected.screenSize);
    EXPECT_EQ(header.dataFiles, expected.dataFiles);

    const std::vector<SessionFrame> frames = SomeFrames();
    ASSERT_EQ(opened.reader->FrameCount(), static_cast<int64_t>(frames.size()));
    SessionFrame frame;
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(opened.reader->Next(frame)) << "frame " << i;
        // Compares the bits, not the values: a replay needs the very same float, and == would let
        // 0.0 pass for -0.0.
        EXPECT_EQ(std::bit_cast<uint32_t>(frame.frameTime), std::bit_cast<uint32_t>(frames[i].frameTime))
            << "frame " << i;
        EXPECT_EQ(frame.screenSize, frames[i].screenSize) << "frame " << i;
        EXPECT_TRUE(engine::InputSnapshotCodec::Same(frame.input, frames[i].input)) << "frame " << i;
    }
    // Past the last frame Next returns false, which is what ends a reading loop.
    EXPECT_FALSE(opened.reader->Next(frame));
}

TEST_F(SessionRecordTest, EveryCutIsNoticedAtOpenAndKeepsTheWholeFramesBeforeIt) {
    const std::string record = WrittenRecord();
    int64_t lastFrames = 0;
    // Runs from an empty record to one that lacks just its last byte; the full length is left out
    // because that record is whole.
    for (size_t length = 0; length < record.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(record.size()) + " bytes");
        SessionRecordReader::OpenResult opened =
            SessionRecordReader::FromBytes(record.substr(0, length), "cut");
        // With less than the full magic there is nothing to tell a record by, so these lengths
        // count as another kind of file. From the full magic on, the answer is CutShort.
        if (length < sizeof SessionRecordFormat::kMagic) {
            EXPECT_EQ(opened.problem.kind, Kind::NotARecord);
            continue;
        }
        ASSERT_EQ(opened.problem.kind, Kind::CutShort);
        EXPECT_NE(opened.problem.message.find("the record 'cut' is cut short"), std::string::npos)
            << opened.problem.message;
        // CutShort can come without a reader, so the frame checks run only when there is one.
        if (opened.reader) {
            // More bytes never give fewer frames, and a cut never hands out a frame it lacks.
            EXPECT_GE(opened.reader->FrameCount(), lastFrames);
            EXPECT_LE(opened.reader->FrameCount(), static_cast<int64_t>(SomeFrames().size()));
            lastFrames = opened.reader->FrameCount();
            SessionFrame frame;
            int64_t read = 0;
            while (opened.reader->Next(frame))
                ++read;
            EXPECT_EQ(read, opened.reader->FrameCount());
        }
    }
    // The longest cut loses one byte of the end mark and no frame data, so all 40 frames must
    // still be there.
    EXPECT_EQ(lastFrames, static_cast<int64_t>(SomeFrames().size())) << "only the end mark was missing";
}

// One way to spoil a record: apply changes the bytes in place, and message is a part of the
// expected text, not the whole of it.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    Kind kind;
    const char* message;
};

class SessionRecordDamage : public SessionRecordTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SessionRecordDamage, IsRefusedWithAClearMessage) {
    // Each case starts from a freshly written record, so damage from one case cannot reach
    // another.
    std::string record = WrittenRecord();
    GetParam().apply(record);
    SessionRecordReader::OpenResult opened = SessionRecordReader::FromBytes(record, "bug.rec");
    EXPECT_EQ(opened.reader, nullptr);
    EXPECT_EQ(opened.problem.kind, GetParam().kind);
    EXPECT_NE(opened.problem.message.find(GetParam().message), std::string::npos) << opened.problem.message;
}

// The offsets follow the record's layout. Byte 8 holds the format version, so setting it to 2
// shows up as version 2 in the message. The end mark takes 17 bytes, so the byte 30 from the end
// lies 13 bytes before it, among the frames, and flipping one bit there must be noticed. A change
// to the layout means working these out again.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionRecordDamage,
    ::testing::Values(Damage{"NotARecord", [](std::string& r) { r = "{\"entities\":{}}"; }, Kind::NotARecord,
                             "the record 'bug.rec' is not a session record of this game"},
                      Damage{"OtherFormatVersion", [](std::string& r) { r[8] = 2; }, Kind::FormatVersion,
                             "the record 'bug.rec' is in format version 2; this game reads version 1"},
                      Damage{"ChangedFrameByte", [](std::string& r) { r[r.size() - 30] ^= 0x01; },
                             Kind::Damaged, "is damaged"},
                      Damage{"BytesAfterTheEndMark", [](std::string& r) { r += "x"; }, Kind::Damaged,
                             "its frames do not match its end mark"},
                      Damage{"UnknownFramePart",
                             [](std::string& r) {
                                 const std::string files = "settings.json";
                                 // The first frame follows the last file's (empty) content: its 4-byte length
                                 // of 0.
                                 const size_t first = r.find(files) + files.size() + 4;
                                 // Overwrites the opening byte of the first frame. The message
                                 // counts frames from 1, so index 0 is reported as frame 1.
                                 r[first] = 0x40;
                             },
                             Kind::Damaged, "frame 1 holds something this game does not know"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(SessionRecordTest, ARecordThatCannotBeWrittenOrReadSaysWhere) {
    std::string error;
    // The parent folder does not exist and Create does not make it; it returns null and puts the
    // reason in error.
    EXPECT_EQ(SessionRecordWriter::Create(folder / "no-such-folder" / "a.rec", AHeader(), error), nullptr);
    EXPECT_NE(error.find("cannot write the record '"), std::string::npos) << error;

    SessionRecordReader::OpenResult opened = SessionRecordReader::Open(folder / "missing.rec");
    EXPECT_EQ(opened.reader, nullptr);
    // A missing file is Unreadable, kept apart from NotARecord, which is for content that was read
    // but does not fit.
    EXPECT_EQ(opened.problem.kind, Kind::Unreadable);
    EXPECT_NE(opened.problem.message.find("missing.rec"), std::string::npos) << opened.problem.message;
}

}  // namespace
}  // namespace crownfield
