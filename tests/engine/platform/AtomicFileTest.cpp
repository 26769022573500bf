#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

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

    static AtomicWriteHooks CrashBeforeRename(std::vector<std::filesystem::path>& seenTemporaryFiles) {
        return {.beforeRename = [&seenTemporaryFiles](const std::filesystem::path& temporary) {
            seenTemporaryFiles.push_back(temporary);
            return false;
        }};
    }

    TempFolder folder_;
    std::filesystem::path target_ = folder_ / "save_data.json";
};

TEST_F(AtomicFileTest, ReplacesTheTargetWithExactlyTheNewContents) {
    const std::vector<std::string> contents = {
        "",
        "{\"gold\": 12}\n",
        "binary\0with\0zeros\xff"s,
        std::string(3 * 1024 * 1024 + 17, 'x'),
    };
    for (const std::string& text : contents) {
        SCOPED_TRACE("size " + std::to_string(text.size()));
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
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, target_.string()));
}

TEST_F(AtomicFileTest, WriteAfterACrashReplacesTheLeftoverTemporaryFile) {
    WriteTarget("old save");
    std::vector<std::filesystem::path> seenTemporaryFiles;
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
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "a_folder"));
}

TEST_F(AtomicFileTest, ReadingAMissingFileIsQuietButAnUnreadableOneIsLogged) {
    LogCapture capture;

    EXPECT_EQ(ReadWholeFile(folder_ / "never_written.json"), std::nullopt);
    EXPECT_EQ(capture.Count(), 0u);

    EXPECT_EQ(ReadWholeFile(folder_.Path()), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, folder_.Path().string()));
}

}  // namespace
}  // namespace engine
