/*
 * Checks the file helpers against a real temporary folder: which names they accept, how a save
 * replaces or sidesteps an existing file, and what a missing file or folder gives. The fixture
 * serves the folder to an engine before each test body runs; the last test leaves that out on
 * purpose. Refusals are checked by both the return value and the logged error.
 */
#include "save/FileUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "SaveTestSupport.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LogCapture.h"
#include "engine/runtime/Engine.h"

namespace crownfield {
namespace {

// FileUtils works in the running game's data folder: the engine's, served with the test's folder.
class FileUtilsTest : public ::testing::Test {
protected:
    FileUtilsTest() { folder_.Serve(engine_.GetWorld()); }

    // Declared before the engine, so it is destroyed after it and the folder outlives the engine
    // that uses it.
    testing::ScopedDataFolder folder_;
    engine::Engine engine_;
};

TEST_F(FileUtilsTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
    // Both kinds of slash are refused, and so are two dots in a row inside a plain name such as
    // "x..y".
    for (const char* name : {"", ".", "..", "../save_data.json", "a/b.json", "/etc/passwd", "a\\b", "x..y"}) {
        // A fresh capture for each name, so an earlier error cannot stand in for a missing one.
        engine::LogCapture log;
        EXPECT_TRUE(FileUtils::GetLocalFilePath(name).empty()) << name;
        EXPECT_FALSE(FileUtils::SaveToFile(name, "x", false)) << name;
        EXPECT_FALSE(FileUtils::FileExists(name)) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the file name")) << name;
    }
    EXPECT_EQ(FileUtils::GetLocalFilePath("save_data.json"), folder_.Path() / "save_data.json");
}

TEST_F(FileUtilsTest, SaveReplacesAnExistingFileCompletely) {
    ASSERT_TRUE(FileUtils::SaveToFile("save_data.json", "a long old text", false));
    // The new text is shorter, so any rest of the old one would show up behind it.
    ASSERT_TRUE(FileUtils::SaveToFile("save_data.json", "new", false));
    EXPECT_EQ(FileUtils::LoadFile("save_data.json"), "new");
}

TEST_F(FileUtilsTest, ACrashBeforeTheRenameLeavesTheOldFileIntact) {
    ASSERT_TRUE(FileUtils::SaveToFile("save_data.json", "old save", false));
    {
        // A hook that returns false stops the write before the rename. It is lifted at the end of
        // the block, before the file is read.
        engine::ScopedAtomicWriteHooks crash({[](const std::filesystem::path&) { return false; }});
        EXPECT_FALSE(FileUtils::SaveToFile("save_data.json", "half-written new save", false));
    }
    EXPECT_EQ(FileUtils::LoadFile("save_data.json"), "old save");
}

TEST_F(FileUtilsTest, ProgressiveNamesCountUpUntilAFreeOne) {
    // The number has four digits and goes before the last dot, or at the end of a name without
    // one.
    EXPECT_EQ(FileUtils::ProgressiveFileName("shot.png", 0), "shot0000.png");
    EXPECT_EQ(FileUtils::ProgressiveFileName("a.b.png", 1), "a.b0001.png");
    EXPECT_EQ(FileUtils::ProgressiveFileName("log", 12), "log0012");

    ASSERT_TRUE(FileUtils::SaveToFile("a.b.png", "first", true));  // free: written under its own name
    // With true as the last argument an existing file is kept, and the text goes to the first free
    // number, counted from 0.
    ASSERT_TRUE(FileUtils::SaveToFile("a.b.png", "second", true));
    ASSERT_TRUE(FileUtils::SaveToFile("a.b.png", "third", true));
    EXPECT_EQ(FileUtils::LoadFile("a.b.png"), "first");
    EXPECT_EQ(FileUtils::LoadFile("a.b0000.png"), "second");
    EXPECT_EQ(FileUtils::LoadFile("a.b0001.png"), "third");
}

TEST_F(FileUtilsTest, MissingFiles) {
    engine::LogCapture log;
    EXPECT_EQ(FileUtils::LoadFile("nothing.json"), "");
    EXPECT_FALSE(FileUtils::DeleteFile("nothing.json"));
    EXPECT_EQ(FileUtils::OpenFile("nothing.json"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open the missing file"));
}

TEST_F(FileUtilsTest, BytesTextAndDeletion) {
    // A zero byte and 0xff show that the content is not cut or converted like text.
    const std::byte bytes[] = {std::byte{0}, std::byte{0xff}, std::byte{'a'}};
    ASSERT_TRUE(FileUtils::SaveToFile("raw.bin", std::span<const std::byte>(bytes), false));
    const auto read = FileUtils::OpenFile("raw.bin");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, std::vector<std::byte>(std::begin(bytes), std::end(bytes)));

    // LoadFile drops a leading UTF-8 byte order mark.
    folder_.WriteFile("marked.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(FileUtils::LoadFile("marked.txt"), "text");

    EXPECT_TRUE(FileUtils::DeleteFile("raw.bin"));
    EXPECT_FALSE(FileUtils::FileExists("raw.bin"));
}

TEST(FileUtilsWithoutDataFolder, RefusesToGuessAFolder) {
    // No folder is served here, so a path cannot be formed and the save must fail.
    engine::Engine withoutFolder;
    engine::LogCapture log;
    EXPECT_TRUE(FileUtils::GetLocalFilePath("save_data.json").empty());
    EXPECT_FALSE(FileUtils::SaveToFile("save_data.json", "x", false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no data folder"));
}

}  // namespace
}  // namespace crownfield
