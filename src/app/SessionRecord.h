#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/platform/BinaryStream.h"

namespace crownfield {

// A file of the data folder as it was when a recorded session started (the save record, the settings),
// so that its replay starts from the same progress.
struct RecordedFile {
    std::string name;
    std::string content;
    bool operator==(const RecordedFile&) const = default;
};

// What a recorded session was played with: which game and level, the seed, the scene it began in, the
// screen it was played on and the data folder's files at its start.
struct SessionHeader {
    std::string gameVersion;
    std::string levelName;
    uint64_t levelDigest = 0;
    uint64_t seed = 0;
    bool startsInGameScene = false;  // else in the loading scene, as the player's game does
    engine::Vector2 screenSize;
    std::vector<RecordedFile> dataFiles;
};

// One recorded frame: the real time it lasted, the screen's size in pixels and the input snapshot.
struct SessionFrame {
    float frameTime = 0.0f;
    engine::Vector2 screenSize;
    engine::Input input;
};

// The record file: a magic word, the format version, the header, then one entry per frame, each written
// as its change from the frame before (a quiet frame is one byte), and an end mark holding the number of
// frames and a digest of their bytes. A file without its end mark was cut short.
struct SessionRecordFormat {
    static constexpr char kMagic[8] = {'C', 'R', 'O', 'W', 'N', 'R', 'E', 'C'};
    static constexpr uint16_t kVersion = 1;
    // The first byte of a frame: which parts follow.
    static constexpr uint8_t kFrameTime = 1 << 0;
    static constexpr uint8_t kScreenSize = 1 << 1;
    static constexpr uint8_t kInput = 1 << 2;
    static constexpr uint8_t kEnd = 1 << 7;
    static constexpr uint8_t kFrameParts = kFrameTime | kScreenSize | kInput;
};

// Writes a session's record while it is played: the header at creation, each frame as it comes (in
// batches, so a long session never waits on the disk), the end mark at Finish or destruction.
class SessionRecordWriter {
public:
    // Nothing, with `error` saying why, when the file cannot be written.
    static std::unique_ptr<SessionRecordWriter> Create(const std::filesystem::path& file,
                                                       const SessionHeader& header, std::string& error);
    ~SessionRecordWriter();
    SessionRecordWriter(const SessionRecordWriter&) = delete;
    SessionRecordWriter& operator=(const SessionRecordWriter&) = delete;

    void Write(float frameTime, engine::Vector2 screenSize, const engine::Input& input);
    // Writes the end mark and closes the file (once; later frames are dropped). False when any write
    // failed.
    bool Finish();
    int64_t FrameCount() const { return frameCount_; }

private:
    SessionRecordWriter(std::ofstream file, engine::Vector2 screenSize);
    void FlushBatch();

    std::ofstream file_;
    engine::BinaryWriter batch_;
    uint64_t digest_;
    int64_t frameCount_ = 0;
    bool hasFrameTime_ = false;
    float lastFrameTime_ = 0.0f;
    engine::Vector2 lastScreenSize_;
    engine::Input lastInput_;
    bool finished_ = false;
};

// Why a record cannot be replayed as it is.
struct SessionRecordProblem {
    enum class Kind { None, Unreadable, NotARecord, FormatVersion, CutShort, Damaged };
    Kind kind = Kind::None;
    std::string message;  // for the player; names the file
};

// Reads a record back. Open reads and checks the whole file before the first frame is replayed, so a
// damaged or shortened record is refused at the start, never discovered half way.
class SessionRecordReader {
public:
    struct OpenResult {
        // Empty unless the record can be replayed; present for a record cut short, then holding its
        // whole frames before the cut.
        std::unique_ptr<SessionRecordReader> reader;
        SessionRecordProblem problem;
    };

    static OpenResult Open(const std::filesystem::path& file);
    // The same for bytes at hand; `name` stands for the file in the messages.
    static OpenResult FromBytes(std::string bytes, const std::string& name);

    const SessionHeader& Header() const { return header_; }
    int64_t FrameCount() const { return frameCount_; }
    int64_t FramesRead() const { return framesRead_; }
    // The next frame, in order; false after the last one.
    bool Next(SessionFrame& frame);

private:
    SessionRecordReader() = default;
    // Reads one frame from `in` onto `frame` (which holds the previous one); false at the end mark, on
    // damage or at the end of the bytes (see `problem`).
    static bool ReadFrame(engine::BinaryReader& in, SessionFrame& frame, bool& ended, bool& damaged);

    std::string bytes_;
    SessionHeader header_;
    size_t firstFrame_ = 0;
    int64_t frameCount_ = 0;
    int64_t framesRead_ = 0;
    std::unique_ptr<engine::BinaryReader> cursor_;
    SessionFrame current_;
};

}  // namespace crownfield
