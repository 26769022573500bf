/*
 * Exercises writing a file by filling a temporary file beside it and renaming that over the
 * target, so that an interruption leaves the old contents whole. Hooks play the part of crashes
 * and system errors: beforeRename can stop a write by returning false, failStep returns an error
 * number for a step or 0 to let it run, and maxBytesPerWrite forces short writes. They are passed
 * to one call or installed for the whole process by a scoped object. The remaining tests cover
 * linking a backup and reading files whole or up to a bound.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

using namespace std::string_literals;

class AtomicFileTest : public ::testing::Test {
protected:
    // Writes `contents` to the target without any hooks, failing the test if that does not work.
    void WriteTarget(std::string_view contents) { ASSERT_TRUE(WriteFileAtomically(target_, contents)); }

    // Returning false ends the write just before the rename. The hook keeps a reference to the
    // vector, so the vector must outlive the hooks.
    static AtomicWriteHooks CrashBeforeRename(std::vector<std::filesystem::path>& seenTemporaryFiles) {
        return {.beforeRename = [&seenTemporaryFiles](const std::filesystem::path& temporary) {
            seenTemporaryFiles.push_back(temporary);
            return false;
        }};
    }

    // Must stay declared before target_, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    TempFolder folder_;
    std::filesystem::path target_ = folder_ / "save_data.json";
};

TEST_F(AtomicFileTest, ReplacesTheTargetWithExactlyTheNewContents) {
    // The s suffix keeps the zero bytes, since a plain literal would be cut at the first one when
    // turned into a string. The last entry is 3,145,745 bytes long, so its end does not fall on a
    // round block size.
    const std::vector<std::string> contents = {
        "",
        "{\"gold\": 12}\n",
        "binary\0with\0zeros\xff"s,
        std::string(3 * 1024 * 1024 + 17, 'x'),
    };
    for (const std::string& text : contents) {
        SCOPED_TRACE("size " + std::to_string(text.size()));
        // Starting from a longer text shows up a write that fails to shorten the file, as the old
        // tail would remain after the new contents.
        WriteTarget("previous contents, longer than some of the new ones");
        WriteTarget(text);
        EXPECT_EQ(ReadWholeFile(target_), text);
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(target_)));
    }
}

TEST_F(AtomicFileTest, CrashBeforeRenameLeavesTheOldFileIntact) {
    WriteTarget("old save");
    std::vector<std::filesystem::path> seenTemporaryFiles;
    LogCapture capture;

    EXPECT_FALSE(WriteFileAtomically(target_, "new save", CrashBeforeRename(seenTemporaryFiles)));

    EXPECT_EQ(ReadWholeFile(target_), "old save");
    ASSERT_EQ(seenTemporaryFiles.size(), 1u);
    EXPECT_EQ(seenTemporaryFiles[0], folder_ / "save_data.json.tmp");
    // The crash came after the temporary file was complete, which is what makes the moment dangerous.
    EXPECT_EQ(ReadWholeFile(seenTemporaryFiles[0]), "new save");
    // An interrupted write is logged as a warning that names the target; the failures further down
    // are logged as errors.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, target_.string()));
}

TEST_F(AtomicFileTest, WriteAfterACrashReplacesTheLeftoverTemporaryFile) {
    WriteTarget("old save");
    std::vector<std::filesystem::path> seenTemporaryFiles;
    // Leaves a temporary file longer than the next save. If the next write reused it without
    // emptying it, the end of this text would follow "next save".
    ASSERT_FALSE(WriteFileAtomically(target_, "a much longer save that was interrupted",
                                     CrashBeforeRename(seenTemporaryFiles)));

    WriteTarget("next save");

    EXPECT_EQ(ReadWholeFile(target_), "next save");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(target_)));
}

TEST_F(AtomicFileTest, ProcessWideHooksStopWritesMadeWithoutHooks) {
    WriteTarget("old save");
    std::vector<std::filesystem::path> seenTemporaryFiles;
    {
        // The hooks hold until the end of this block. The same call fails inside it and succeeds
        // after it, and the one recorded path shows that the later write no longer reached the
        // hook.
        ScopedAtomicWriteHooks crashing(CrashBeforeRename(seenTemporaryFiles));
        EXPECT_FALSE(WriteFileAtomically(target_, "new save"));
        EXPECT_EQ(ReadWholeFile(target_), "old save");
    }
    EXPECT_TRUE(WriteFileAtomically(target_, "new save"));
    EXPECT_EQ(ReadWholeFile(target_), "new save");
    EXPECT_EQ(seenTemporaryFiles.size(), 1u);
}

TEST_F(AtomicFileTest, FailureIsLoggedAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::filesystem::path target;
    };
    std::filesystem::create_directory(folder_ / "a_folder");
    const std::vector<Case> cases = {
        {"folder missing", folder_ / "missing" / "save_data.json"},
        {"target is a folder", folder_ / "a_folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(WriteFileAtomically(c.target, "new save"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.target.string()));
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(c.target)));
    }
    // A missing parent folder is an error for the caller to deal with; the write must not create
    // it.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "a_folder"));
}

// What a full disk, a broken disk or a read-only folder does at each step of a write: the old file stays
// whole, nothing is left behind, and the error names the step and the reason.
TEST_F(AtomicFileTest, AFaultAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        FileStep step;
        int error;
        // Part of the expected error text. The two write rows look for the system's wording for
        // the error number, the others for the step that failed.
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"read-only folder", FileStep::Create, EROFS, "cannot create"},
        {"no space", FileStep::Write, ENOSPC, "No space left"},
        {"input/output error", FileStep::Write, EIO, "Input/output error"},
        {"sync fails", FileStep::Sync, EIO, "syncing the temporary file failed"},
        {"close fails", FileStep::Close, EIO, "closing the temporary file failed"},
        {"rename fails", FileStep::Rename, EACCES, "cannot replace it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTarget("old save");
        {
            // The block ends the faults before the next round, where WriteTarget("old save") has
            // to succeed although process-wide hooks apply to it as well.
            ScopedAtomicWriteHooks faults({.failStep = [&c](FileStep step, const std::filesystem::path&) {
                return step == c.step ? c.error : 0;
            }});
            const FileOutcome written = TryWriteFileAtomically(target_, "new save, much longer than the old");
            EXPECT_FALSE(written.ok);
            EXPECT_NE(written.error.find(target_.string()), std::string::npos) << written.error;
            EXPECT_NE(written.error.find(c.reported), std::string::npos) << written.error;
        }
        EXPECT_EQ(ReadWholeFile(target_), "old save");
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(target_)));
    }
}

// A disk that fills up in the middle of a write: the first call takes a few bytes, the next one fails.
TEST_F(AtomicFileTest, AShortWriteThatEndsInAFullDiskIsAFailure) {
    WriteTarget("old save");
    int writeCalls = 0;
    ScopedAtomicWriteHooks faults({.failStep =
                                       [&](FileStep step, const std::filesystem::path&) {
                                           // The count goes up for write steps alone, because &&
                                           // skips the increment for other steps. "new save" has 8
                                           // bytes and a call takes at most 4: the first call
                                           // writes half, the second gets ENOSPC, and a count of 2
                                           // shows that no further attempt follows.
                                           return step == FileStep::Write && ++writeCalls > 1 ? ENOSPC : 0;
                                       },
                                   .maxBytesPerWrite = 4});
    EXPECT_FALSE(WriteFileAtomically(target_, "new save"));
    EXPECT_EQ(writeCalls, 2);
    EXPECT_EQ(ReadWholeFile(target_), "old save");
    EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(target_)));
}

// Short writes alone are normal (a pipe, a signal): the write goes on until everything is written.
TEST_F(AtomicFileTest, ShortWritesAreContinued) {
    // The text has 36 bytes, so at 3 bytes a call it takes at least twelve calls to write.
    ScopedAtomicWriteHooks faults({.maxBytesPerWrite = 3});
    EXPECT_TRUE(WriteFileAtomically(target_, "a save written three bytes at a time"));
    EXPECT_EQ(ReadWholeFile(target_), "a save written three bytes at a time");
}

TEST_F(AtomicFileTest, ALinkKeepsTheSourcesContentsThroughItsNextReplacement) {
    const std::filesystem::path backup = folder_ / "save_data.backup.json";
    struct Case {
        const char* name;
        int linkError;  // 0: the link works; otherwise the file system has no hard links
    };
    for (const Case& c : {Case{"hard link", 0}, Case{"no hard links: copied", EXDEV}}) {
        SCOPED_TRACE(c.name);
        WriteTarget("generation 1");
        // The stream is a temporary, so the text is written and the file closed at the end of this
        // statement, before the linking meets the leftover.
        std::ofstream(TemporaryFileFor(backup)) << "left by a process that died while linking";
        {
            // EXDEV at the link step makes the second round fall back to a copy, which must give
            // the same result as a hard link.
            ScopedAtomicWriteHooks faults({.failStep = [&c](FileStep step, const std::filesystem::path&) {
                return step == FileStep::Link ? c.linkError : 0;
            }});
            ASSERT_TRUE(LinkFileAtomically(target_, backup).ok);
        }
        // Linking again before the source changed (its write failed) leaves nothing behind either.
        ASSERT_TRUE(LinkFileAtomically(target_, backup).ok);
        // When both names already belong to the same file, POSIX rename() succeeds and leaves both
        // in place, so a temporary link would not go away by being renamed.
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(backup)));
        // With a hard link, backup and target share one file until here. The replacement gives the
        // target name a new file; writing into the old one would change the backup too.
        WriteTarget("generation 2");
        EXPECT_EQ(ReadWholeFile(backup), "generation 1");
        EXPECT_EQ(ReadWholeFile(target_), "generation 2");
        EXPECT_FALSE(std::filesystem::exists(TemporaryFileFor(backup)));
    }
}

TEST_F(AtomicFileTest, ABoundedReadStopsAtItsBound) {
    WriteTarget("12345678");
    // The bound is inclusive: 8 bytes fit a bound of 8. With 7 the result is TooLarge and empty,
    // not the first seven bytes.
    EXPECT_EQ(ReadWholeFileUpTo(target_, 8).status, BoundedRead::Read);
    EXPECT_EQ(ReadWholeFileUpTo(target_, 8).contents, "12345678");
    const BoundedReadResult tooLarge = ReadWholeFileUpTo(target_, 7);
    EXPECT_EQ(tooLarge.status, BoundedRead::TooLarge);
    EXPECT_TRUE(tooLarge.contents.empty());
    EXPECT_EQ(ReadWholeFileUpTo(folder_ / "never_written.json", 8).status, BoundedRead::Missing);
    // A folder exists but has no contents to read as a file, so it must be told apart from a
    // missing one.
    EXPECT_EQ(ReadWholeFileUpTo(folder_.Path(), 8).status, BoundedRead::Unreadable);
}

TEST_F(AtomicFileTest, ReadingAMissingFileIsQuietButAnUnreadableOneIsLogged) {
    LogCapture capture;

    // Both reads return nullopt, so the log is what tells them apart. The count is checked before
    // the second read adds its error.
    EXPECT_EQ(ReadWholeFile(folder_ / "never_written.json"), std::nullopt);
    EXPECT_EQ(capture.Count(), 0u);

    EXPECT_EQ(ReadWholeFile(folder_.Path()), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, folder_.Path().string()));
}

}  // namespace
}  // namespace engine
