/*
 * Writes a played session as a stream of per-frame changes and reads it back as full frames.
 * Writer and reader each keep the previous frame as the base for the next change and must start
 * from the same base: the header's screen size and a default input. The writer batches frame bytes
 * and runs a digest over them, which the end mark stores with the frame count. The reader decodes
 * everything once to check it, then sets a second cursor at the first frame, from which the frames
 * are served.
 */
#include "app/SessionRecord.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "engine/input/InputSnapshotCodec.h"
#include "engine/math/BitCast.h"

namespace crownfield {

namespace {

// Frames are written to the file in batches of about this many bytes.
constexpr size_t kBatchBytes = 64 * 1024;
// Writer and reader both start the digest here; if they differed, finished records would be
// refused as damaged.
constexpr uint64_t kDigestSeed = 0xcbf29ce484222325ULL;

using Format = SessionRecordFormat;
using Kind = SessionRecordProblem::Kind;

// Compares bits, not values, so that a replay gets exactly the recorded floats: 0.0 and -0.0 are
// equal as values but differ here, and a NaN matches an identical NaN instead of being written
// again each frame.
bool SameBits(float a, float b) {
    return engine::BitCast<uint32_t>(a) == engine::BitCast<uint32_t>(b);
}

bool SameBits(engine::Vector2 a, engine::Vector2 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}

// The fields carry no tags, so FromBytes must read them in just this order and width; a change
// here needs the same change there and a new format version.
void WriteHeader(const SessionHeader& header, engine::BinaryWriter& out) {
    for (char c : Format::kMagic)
        out.U8(static_cast<uint8_t>(c));
    out.U16(Format::kVersion);
    out.String(header.gameVersion);
    out.String(header.levelName);
    out.U64(header.levelDigest);
    out.U64(header.seed);
    out.U8(header.startsInGameScene ? 1 : 0);
    out.F32(header.screenSize.x);
    out.F32(header.screenSize.y);
    out.U32(static_cast<uint32_t>(header.dataFiles.size()));
    for (const RecordedFile& file : header.dataFiles) {
        out.String(file.name);
        out.String(file.content);
    }
}

SessionRecordReader::OpenResult Refused(Kind kind, std::string message) {
    return {nullptr, {kind, std::move(message)}};
}

}  // namespace

std::unique_ptr<SessionRecordWriter> SessionRecordWriter::Create(const std::filesystem::path& file,
                                                                 const SessionHeader& header,
                                                                 std::string& error) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    engine::BinaryWriter bytes;
    WriteHeader(header, bytes);
    stream.write(bytes.Bytes().data(), static_cast<std::streamsize>(bytes.Size()));
    if (!stream) {
        error = "cannot write the record '" + file.string() + "'";
        return nullptr;
    }
    // The header's screen size becomes the base for the first frame, which therefore stores a size
    // only if it differs.
    return std::unique_ptr<SessionRecordWriter>(
        new SessionRecordWriter(std::move(stream), header.screenSize));
}

SessionRecordWriter::SessionRecordWriter(std::ofstream file, engine::Vector2 screenSize)
    : file_(std::move(file)), digest_(kDigestSeed), lastScreenSize_(screenSize) {}

SessionRecordWriter::~SessionRecordWriter() {
    Finish();
}

// Stores only what changed, behind a byte that says which parts follow. With the same time and
// screen but new input that byte is 4; with nothing changed it is 0 and stands alone. The first
// frame has no time to compare with, so it stores its own even when that is 0.
void SessionRecordWriter::Write(float frameTime, engine::Vector2 screenSize, const engine::Input& input) {
    if (finished_)
        return;
    uint8_t parts = 0;
    if (!hasFrameTime_ || !SameBits(frameTime, lastFrameTime_))
        parts |= Format::kFrameTime;
    if (!SameBits(screenSize, lastScreenSize_))
        parts |= Format::kScreenSize;
    if (!engine::InputSnapshotCodec::Same(lastInput_, input))
        parts |= Format::kInput;
    batch_.U8(parts);
    if (parts & Format::kFrameTime)
        batch_.F32(frameTime);
    if (parts & Format::kScreenSize) {
        batch_.F32(screenSize.x);
        batch_.F32(screenSize.y);
    }
    if (parts & Format::kInput) {
        // The change is taken against the old snapshot, so it must be written before the snapshot
        // is replaced.
        engine::InputSnapshotCodec::WriteChange(lastInput_, input, batch_);
        lastInput_ = input;
    }
    hasFrameTime_ = true;
    lastFrameTime_ = frameTime;
    lastScreenSize_ = screenSize;
    ++frameCount_;
    // Tested after a whole frame is in, so a batch can run somewhat over the limit but never
    // splits a frame.
    if (batch_.Size() >= kBatchBytes)
        FlushBatch();
}

void SessionRecordWriter::FlushBatch() {
    const std::string bytes = batch_.Take();
    // Carrying the digest from batch to batch gives the same result as one pass over all frame
    // bytes, which is how the reader computes it, so batch sizes do not matter.
    digest_ = engine::Fnv1a64(bytes, digest_);
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The destructor calls this again after an explicit call; the flag makes that second call only
// report the stream's state. The last batch must be flushed before the end mark is built, as the
// mark holds the digest of all frames and is not itself part of it.
bool SessionRecordWriter::Finish() {
    if (finished_)
        return static_cast<bool>(file_);
    finished_ = true;
    FlushBatch();
    engine::BinaryWriter end;
    end.U8(Format::kEnd);
    end.U64(static_cast<uint64_t>(frameCount_));
    end.U64(digest_);
    file_.write(end.Bytes().data(), static_cast<std::streamsize>(end.Size()));
    file_.close();
    return !file_.fail();
}

SessionRecordReader::OpenResult SessionRecordReader::Open(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return Refused(Kind::Unreadable, "cannot read the record '" + file.string() + "'");
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return Refused(Kind::Unreadable, "cannot read the record '" + file.string() + "'");
    return FromBytes(std::move(bytes), file.string());
}

// The bytes move into the reader before any view of them is taken, because the cursor keeps
// pointing into that string. The reader lives on the heap and is handed over by pointer, so the
// string stays where it is.
SessionRecordReader::OpenResult SessionRecordReader::FromBytes(std::string bytes, const std::string& name) {
    std::unique_ptr<SessionRecordReader> reader(new SessionRecordReader());
    reader->bytes_ = std::move(bytes);
    const std::string_view all = reader->bytes_;
    const std::string record = "the record '" + name + "'";

    const std::string_view magic(Format::kMagic, sizeof Format::kMagic);
    // For input shorter than the magic word, substr returns just what there is, which then fails
    // to match.
    if (all.substr(0, magic.size()) != magic)
        return Refused(Kind::NotARecord, record + " is not a session record of this game");
    engine::BinaryReader in(all.substr(magic.size()));
    const uint16_t version = in.U16();
    if (!in.Ok())
        return Refused(Kind::CutShort, record + " is cut short: it ends inside its header");
    // Judged before the rest of the header is read, since another version may lay it out
    // differently.
    if (version != Format::kVersion) {
        return Refused(Kind::FormatVersion, record + " is in format version " + std::to_string(version) +
                                                "; this game reads version " +
                                                std::to_string(Format::kVersion));
    }
    SessionHeader& header = reader->header_;
    header.gameVersion = in.String();
    header.levelName = in.String();
    header.levelDigest = in.U64();
    header.seed = in.U64();
    header.startsInGameScene = in.U8() != 0;
    header.screenSize.x = in.F32();
    header.screenSize.y = in.F32();
    const uint32_t fileCount = in.U32();
    // Testing the stream on each round ends the loop soon after the bytes run out, however large
    // the stored count is.
    for (uint32_t i = 0; in.Ok() && i < fileCount; ++i) {
        RecordedFile file;
        file.name = in.String();
        file.content = in.String();
        header.dataFiles.push_back(std::move(file));
    }
    if (!in.Ok())
        return Refused(Kind::CutShort, record + " is cut short: it ends inside its header");
    // Positions in this reader count from behind the magic word, so its 8 bytes are added to get
    // an offset into the whole file.
    reader->firstFrame_ = magic.size() + in.Position();

    // The whole file is checked now, so a replay never runs into damage half way.
    SessionFrame frame;
    frame.screenSize = header.screenSize;
    int64_t frames = 0;
    bool ended = false;
    bool damaged = false;
    size_t endMark = 0;  // where the end mark begins, counted like in.Position()
    // Ends in one of three ways: at the end mark, at damage, or where the bytes run out, which
    // leaves both flags false. Only whole frames are counted.
    for (;;) {
        const size_t frameStart = in.Position();
        if (!ReadFrame(in, frame, ended, damaged)) {
            endMark = frameStart;
            break;
        }
        ++frames;
    }
    const std::string after = " after " + std::to_string(frames) + " frame(s)";
    if (damaged)
        return Refused(Kind::Damaged, record + " is damaged: frame " + std::to_string(frames + 1) +
                                          " holds something this game does not know");
    // Without an end mark there is no digest to check, yet the whole frames stay usable: if the
    // bytes stop inside the 11th frame, the reader comes back with 10 along with the problem.
    if (!ended) {
        reader->frameCount_ = frames;
        reader->cursor_ = std::make_unique<engine::BinaryReader>(all.substr(reader->firstFrame_));
        reader->current_.screenSize = header.screenSize;
        return {std::move(reader),
                {Kind::CutShort, record + " is cut short" + after + " (it has no end mark)"}};
    }
    const uint64_t count = in.U64();
    const uint64_t digest = in.U64();
    if (!in.Ok())
        return Refused(Kind::CutShort, record + " is cut short inside its end mark" + after);
    // The end mark's position lacks the magic word's 8 bytes while firstFrame_ includes them. With
    // firstFrame_ at 100 and endMark at 192, the mark is at offset 200 and the frames take 100
    // bytes.
    const std::string_view frameBytes =
        all.substr(reader->firstFrame_, magic.size() + endMark - reader->firstFrame_);
    // Bytes left over behind the end mark count as damage too.
    if (count != static_cast<uint64_t>(frames) || digest != engine::Fnv1a64(frameBytes, kDigestSeed) ||
        !in.AtEnd())
        return Refused(Kind::Damaged, record + " is damaged: its frames do not match its end mark");
    reader->frameCount_ = frames;
    reader->cursor_ = std::make_unique<engine::BinaryReader>(all.substr(reader->firstFrame_));
    reader->current_.screenSize = header.screenSize;
    return {std::move(reader), {}};
}

// Overwrites only the parts the frame stores, so the others keep the previous frame's values. The
// end byte lies outside the known part bits and must be tested before them, or a proper end would
// pass for damage.
bool SessionRecordReader::ReadFrame(engine::BinaryReader& in, SessionFrame& frame, bool& ended,
                                    bool& damaged) {
    const uint8_t parts = in.U8();
    if (!in.Ok())
        return false;
    if (parts == Format::kEnd) {
        ended = true;
        return false;
    }
    if ((parts & ~Format::kFrameParts) != 0) {
        damaged = true;
        return false;
    }
    if (parts & Format::kFrameTime)
        frame.frameTime = in.F32();
    if (parts & Format::kScreenSize) {
        frame.screenSize.x = in.F32();
        frame.screenSize.y = in.F32();
    }
    if ((parts & Format::kInput) && !engine::InputSnapshotCodec::ReadChange(in, frame.input)) {
        // A change that runs past the end was cut; one that reads to its end but makes no sense is damage.
        damaged = in.Ok();
        return false;
    }
    return in.Ok();
}

// Decodes onto the reader's own frame and hands out a copy, so a caller may change what it got
// without spoiling the base for the next change. The count stops it before an end mark or a frame
// that was cut.
bool SessionRecordReader::Next(SessionFrame& frame) {
    if (framesRead_ >= frameCount_)
        return false;
    bool ended = false;
    bool damaged = false;
    if (!ReadFrame(*cursor_, current_, ended, damaged))
        return false;  // cannot happen: Open read every frame already
    ++framesRead_;
    frame = current_;
    return true;
}

}  // namespace crownfield
