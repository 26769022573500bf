/*
 * Checks how the folder for an application's data is chosen and created. Resolve picks the path
 * from an explicit folder, then XDG_DATA_HOME, then HOME, and falls back to a relative folder;
 * Ensure creates it, and Open does both after checking the application's name. The choice depends
 * on environment variables, which belong to the whole process, so the fixture saves them before
 * each test and restores them afterwards.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

constexpr std::string_view kApplication = "crownfield";

// Keeps an unset variable (nullopt) apart from one set to an empty string, as the cases below need
// both. The value is copied because a later setenv or unsetenv may invalidate the pointer from
// getenv.
std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void WriteEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        // The 1 lets setenv replace an existing value; with 0 the old one would stay.
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Puts back the variables that the tests change.
class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        WriteEnvironment("XDG_DATA_HOME", savedXdgDataHome_);
        WriteEnvironment("HOME", savedHome_);
    }

    TempFolder folder_;

private:
    // Read while the fixture is constructed, before the test body can change anything. GoogleTest
    // builds a new fixture for each test.
    std::optional<std::string> savedXdgDataHome_ = ReadEnvironment("XDG_DATA_HOME");
    std::optional<std::string> savedHome_ = ReadEnvironment("HOME");
};

TEST_F(DataFolderTest, ResolvesInOrderOfPreference) {
    struct Case {
        const char* name;
        std::filesystem::path explicitFolder;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::filesystem::path expected;
        // Rows that leave out the last value use this name.
        std::string_view application = kApplication;
    };
    // An empty explicit path means that none was given. A relative XDG_DATA_HOME is passed over,
    // while a relative explicit folder is kept: "xdg" leads on to HOME, but "saves" stays "saves".
    const std::vector<Case> cases = {
        {"explicit folder wins", "/games/saves", "/xdg", "/home/player", "/games/saves"},
        {"relative explicit folder kept as given", "saves", "/xdg", "/home/player", "saves"},
        {"XDG data home next", {}, "/xdg", "/home/player", "/xdg/crownfield"},
        {"empty XDG data home skipped", {}, "", "/home/player", "/home/player/.local/share/crownfield"},
        {"relative XDG data home skipped", {}, "xdg", "/home/player", "/home/player/.local/share/crownfield"},
        {"unset XDG data home skipped",
         {},
         std::nullopt,
         "/home/player",
         "/home/player/.local/share/crownfield"},
        {"no home either", {}, std::nullopt, std::nullopt, "./crownfield-data"},
        {"empty home skipped", {}, "", "", "./crownfield-data"},
        {"another game's folder", {}, "/xdg", "/home/player", "/xdg/harbour", "harbour"},
        {"another game's home folder",
         {},
         std::nullopt,
         "/home/player",
         "/home/player/.local/share/harbour",
         "harbour"},
        {"another game's fallback", {}, std::nullopt, std::nullopt, "./harbour-data", "harbour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are written for each row, and a nullopt removes the variable, so nothing
        // carries over from the row before.
        WriteEnvironment("XDG_DATA_HOME", c.xdgDataHome);
        WriteEnvironment("HOME", c.home);
        EXPECT_EQ(DataFolder::Resolve(c.application, c.explicitFolder), c.expected);
    }
}

TEST_F(DataFolderTest, EnsureCreatesMissingFoldersAndAcceptsExistingOnes) {
    const std::filesystem::path nested = folder_ / "a" / "b" / "crownfield";
    LogCapture capture;

    EXPECT_TRUE(DataFolder::Ensure(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // The second call creates nothing and must still succeed. std::filesystem::create_directories
    // returns false in that case, so its result alone does not tell success from failure.
    EXPECT_TRUE(DataFolder::Ensure(nested));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, EnsureFailsWithALogLineWhenAFileIsInTheWay) {
    const std::filesystem::path blocker = folder_ / "blocker";
    std::ofstream(blocker) << "not a folder";
    // The file is in the way first as the folder itself and then as its parent. Neither attempt
    // may replace it, as the check after the loop shows.
    for (const std::filesystem::path& folder : {blocker, blocker / "crownfield"}) {
        SCOPED_TRACE(folder.string());
        LogCapture capture;
        EXPECT_FALSE(DataFolder::Ensure(folder));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, folder.string()));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

TEST_F(DataFolderTest, OpenCreatesTheChosenFolder) {
    const std::filesystem::path chosen = folder_ / "data";

    const std::optional<DataFolder> opened = DataFolder::Open(kApplication, chosen);
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // An explicit folder is used as given, without the application's name added to it. The folder
    // from the environment in the next test gets the name appended.
    EXPECT_EQ(opened->Path(), chosen);
}

TEST_F(DataFolderTest, OpenFromTheEnvironmentCreatesTheApplicationFolder) {
    WriteEnvironment("XDG_DATA_HOME", folder_.Path().string());

    const std::optional<DataFolder> opened = DataFolder::Open(kApplication);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Path(), folder_ / "crownfield");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "crownfield"));
}

TEST_F(DataFolderTest, OpenGivesNoFolderWhenItCannotBeMade) {
    std::ofstream(folder_ / "blocker") << "not a folder";
    LogCapture capture;

    // The parent of the wanted folder is a regular file, so creation fails and Open returns no
    // object, not one with an unusable path.
    EXPECT_FALSE(DataFolder::Open(kApplication, folder_ / "blocker" / "data").has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "blocker"));
}

// A name that would put the data somewhere other than a folder of its own is refused before anything
// is created, even with an explicit folder given.
TEST_F(DataFolderTest, OpenRefusesAnApplicationNameThatIsNotAPlainFolderName) {
    // The first three do not name a folder of their own and the rest contain a separator. The
    // backslash is refused too, although POSIX allows it in a file name.
    for (std::string_view application :
         {"", ".", "..", "../escape", "games/crownfield", "games\\crownfield"}) {
        SCOPED_TRACE(std::string(application));
        LogCapture capture;
        EXPECT_FALSE(DataFolder::Open(application, folder_ / "chosen").has_value());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "plain folder name"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "chosen"));
}

}  // namespace
}  // namespace engine
