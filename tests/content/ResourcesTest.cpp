/*
 * Checks how content files are looked up by name, in three layers. The name rule is tested as a
 * pure function over a table of names, the folder lookup against real files in a temporary
 * directory, and the process-wide lookup through the environment variable that selects the folder.
 * The fixture writes a fresh tree for each of its tests and deletes it afterwards. Lookups that
 * fail are expected to return an empty document with an explanation in the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

#include "content/ContentFolder.h"
#include "content/ResourceName.h"
#include "content/Resources.h"

namespace crownfield {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct NameCase {
    const char* name;
    bool valid;
};

// Without this printer, failure output would show the struct as raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << "'" << c.name << "'";
}

// The case's name spelled in letters, since the names under test are mostly punctuation.
std::string SpelledOut(const ::testing::TestParamInfo<NameCase>& info) {
    // A test name may hold only letters, digits and underscores, so a case that uses another
    // punctuation character needs an entry here. For example, "levels/.." becomes
    // "levelsSlashDotDot".
    static const std::map<char, const char*> kSpelled = {{'/', "Slash"}, {'.', "Dot"},   {'\\', "Backslash"},
                                                         {' ', "Space"}, {'~', "Tilde"}, {':', "Colon"},
                                                         {'-', "Dash"}};
    // The empty name would otherwise produce an empty test name, which the framework rejects.
    std::string spelled = *info.param.name == '\0' ? "Empty" : "";
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        auto found = kSpelled.find(*c);
        spelled += found != kSpelled.end() ? found->second : std::string(1, *c);
    }
    return spelled;
}

// The table's tests run under the suite name "Names/ResourceNames", while the plain test for long
// names below runs under "ResourceNames" and doesn't use this fixture.
class ResourceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNames, OnlyBareNamesUnderTheFolderAreAccepted) {
    EXPECT_EQ(IsValidResourceName(GetParam().name), GetParam().valid) << "'" << GetParam().name << "'";
}

INSTANTIATE_TEST_SUITE_P(Names, ResourceNames,
                         ::testing::Values(NameCase{"GameSettings", true}, NameCase{"levels/default", true},
                                           NameCase{"styles/kingdom-2_v1.5", true}, NameCase{"", false},
                                           NameCase{"..", false}, NameCase{"../save", false},
                                           NameCase{"levels/../../etc/passwd", false},
                                           NameCase{"levels/..", false}, NameCase{"./levels/default", false},
                                           NameCase{"/etc/passwd", false}, NameCase{"levels//default", false},
                                           NameCase{"levels/", false}, NameCase{".hidden", false},
                                           NameCase{"levels\\default", false}, NameCase{"C:levels", false},
                                           NameCase{"two words", false}, NameCase{"~/notes", false}),
                         SpelledOut);

// Pins both sides of the length limit: 200 characters is the longest name accepted and 201 is
// refused.
TEST(ResourceNames, RefusesOverlongNames) {
    EXPECT_FALSE(IsValidResourceName(std::string(201, 'a')));
    EXPECT_TRUE(IsValidResourceName(std::string(200, 'a')));
}

// A content folder in a temporary place with a secret file beside it.
class ContentFolderTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run in parallel out of each other's files.
    // Removing the folder first clears anything left by an interrupted run that had the same id.
    // The directories must exist before the writes, because opening an output stream doesn't
    // create them.
    void SetUp() override {
        base = fs::temp_directory_path() / ("crownfield-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "content" / "levels");
        // The keys are deliberately out of alphabetical order, so a parser that sorts them would
        // put "alpha" first and fail the field order test.
        Write(base / "content" / "GameSettings.json", R"({"speed": 2, "alpha": 1})");
        Write(base / "content" / "levels" / "small.json", R"({"tiles": []})");
        Write(base / "content" / "broken.json", "{\"a\": ");
        Write(base / "secret.json", R"({"password": "hunter2"})");
    }
    void TearDown() override { fs::remove_all(base); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    ContentFolder Folder() const { return ContentFolder(base / "content"); }

    fs::path base;
};

TEST_F(ContentFolderTest, LoadsJsonByNameKeepingFieldOrder) {
    JsonResource settings = Folder().LoadJson("GameSettings");
    ASSERT_TRUE(settings.document) << settings.error;
    EXPECT_EQ((*settings.document)["speed"], 2);
    EXPECT_EQ(settings.document->begin().key(), "speed") << "fields stay in file order";
    JsonResource level = Folder().LoadJson("levels/small");
    ASSERT_TRUE(level.document) << level.error;
    EXPECT_TRUE(level.document->contains("tiles"));
}

TEST_F(ContentFolderTest, NamesThatTryToLeaveTheFolderAreRefused) {
    // The first two names, once ".json" is added, lead to the file that SetUp wrote beside the
    // folder. It exists, so only the name rule can explain the refusal, and the error text
    // confirms that.
    for (const char* name : {"../secret", "levels/../../secret", "/etc/passwd"}) {
        JsonResource loaded = Folder().LoadJson(name);
        EXPECT_FALSE(loaded.document) << name;
        EXPECT_THAT(loaded.error, HasSubstr("is not a resource name")) << name;
        EXPECT_EQ(Folder().Find(name, ".json"), std::nullopt) << name;
    }
}

TEST_F(ContentFolderTest, ALinkInsideTheFolderDoesNotLeadOutOfIt) {
    // "shortcut" is a well-formed name, so the name rule can't stop this one: the lookup has to
    // consider where the link leads.
    fs::create_symlink(base / "secret.json", base / "content" / "shortcut.json");
    EXPECT_EQ(Folder().Find("shortcut", ".json"), std::nullopt);
    EXPECT_FALSE(Folder().LoadJson("shortcut").document);
}

TEST_F(ContentFolderTest, MissingAndBrokenFilesSayWhy) {
    JsonResource missing = Folder().LoadJson("levels/nowhere");
    EXPECT_FALSE(missing.document);
    // The expected text ends before the folder's path, which differs from run to run.
    EXPECT_THAT(missing.error, HasSubstr("no resource 'levels/nowhere' in"));
    JsonResource broken = Folder().LoadJson("broken");
    EXPECT_FALSE(broken.document);
    EXPECT_THAT(broken.error, HasSubstr("broken.json: not valid JSON: parse error at line 1"));
}

TEST_F(ContentFolderTest, TheEnvironmentVariableChoosesTheContentFolder) {
    const char* before = std::getenv("CROWNFIELD_CONTENT_DIR");
    // Copied because changing the environment can invalidate the pointer getenv returned.
    // Afterwards the pointer is only compared with null, which tells an unset variable from an
    // empty one.
    std::string saved = before != nullptr ? before : "";
    ::setenv("CROWNFIELD_CONTENT_DIR", (base / "content").c_str(), 1);
    EXPECT_EQ(Resources::ContentDirectory(), base / "content");
    JsonResource settings = Resources::LoadJson("GameSettings");
    // The variable is restored before the assertion below, which would leave the test early on
    // failure and keep later tests pointed at a folder TearDown has deleted.
    if (before != nullptr)
        ::setenv("CROWNFIELD_CONTENT_DIR", saved.c_str(), 1);
    else
        ::unsetenv("CROWNFIELD_CONTENT_DIR");
    ASSERT_TRUE(settings.document) << settings.error;
    EXPECT_EQ((*settings.document)["alpha"], 1);
}

TEST(Resources, WithoutTheVariableTheGamesOwnContentFolderIsFound) {
    // With the variable set, the lookup would search that folder instead, and the result would say
    // nothing about the default one.
    if (std::getenv("CROWNFIELD_CONTENT_DIR") != nullptr)
        GTEST_SKIP() << "CROWNFIELD_CONTENT_DIR is set for this run";
    EXPECT_TRUE(Resources::Find("levels/default", ".json").has_value()) << Resources::ContentDirectory();
}

}  // namespace
}  // namespace crownfield
