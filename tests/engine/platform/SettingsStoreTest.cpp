/*
 * Checks a key-value settings store through the file it keeps in a folder. Values are set on one
 * store, written by an explicit flush or by the destructor, and read back by another store built
 * on the same folder, which stands in for a restart of the game. Loading happens in the
 * constructor, so the tests for bad input write the file by hand first and start capturing the log
 * before they build the store. Inner scopes decide when a store is destroyed and therefore when
 * its pending changes reach the disk.
 */
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempFolder.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// no settings file.
class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path SettingsFile() const { return folder_ / SettingsStore::kFileName; }

    void WriteSettingsFile(const std::string& text) const { std::ofstream(SettingsFile()) << text; }

    // Directory iteration has no fixed order, so a caller that compares several files has to sort
    // what it reads from them.
    std::vector<std::filesystem::path> DamagedFiles() const {
        std::vector<std::filesystem::path> damaged;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
            if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
                damaged.push_back(entry.path());
            }
        }
        return damaged;
    }

    TempFolder folder_;
};

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveARestart) {
    {
        SettingsStore store(folder_.Path());
        store.SetInt("coins_shown", 42);
        // The two ends of the int range show that the number is neither narrowed nor rounded on
        // its way through the file.
        store.SetInt("lowest", std::numeric_limits<int>::min());
        store.SetInt("highest", std::numeric_limits<int>::max());
        store.SetFloat("music_volume", 0.35f);
        store.SetFloat("whole_float", 3.0f);
        // The smallest normal float, later compared exactly: it survives only if the text form
        // keeps enough digits and the exponent.
        store.SetFloat("tiny", 1.17549435e-38f);
        store.SetString("language", "fr");
        // Mixes a two-byte UTF-8 character with quotes and a newline, which JSON text must escape,
        // so both the encoding and the escaping are exercised.
        store.SetString("kingdom", "K\xc3\xb6nigreich \"North\"\n");
        store.SetString("empty", "");
    }  // no explicit flush: the destructor writes

    SettingsStore restarted(folder_.Path());
    EXPECT_EQ(restarted.GetInt("coins_shown"), 42);
    EXPECT_EQ(restarted.GetInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(restarted.GetInt("highest"), std::numeric_limits<int>::max());
    EXPECT_EQ(restarted.GetFloat("music_volume"), 0.35f);
    EXPECT_EQ(restarted.GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(restarted.GetString("language"), "fr");
    EXPECT_EQ(restarted.GetString("kingdom"), "K\xc3\xb6nigreich \"North\"\n");
    // The fallback differs from the stored value, so a lost key would show up as "fallback"
    // instead of passing as an empty string.
    EXPECT_EQ(restarted.GetString("empty", "fallback"), "");
    // A float that happens to be whole must come back as a float, not an int.
    EXPECT_EQ(restarted.GetFloat("whole_float", -1.0f), 3.0f);
    EXPECT_EQ(restarted.GetInt("whole_float", -1), -1);
    // Loading must not count as a change, or each start would rewrite a file that is already up to
    // date.
    EXPECT_FALSE(restarted.HasUnsavedChanges());
}

// The type belongs to the stored value and getters do not convert, even where nothing would be
// lost: the int 5 is not returned as 5.0f, and the text "5" is not parsed into an int.
TEST_F(SettingsStoreTest, GettingAKeyAsAnotherTypeReturnsTheFallback) {
    SettingsStore store(folder_.Path());
    store.SetInt("an_int", 5);
    store.SetFloat("a_float", 0.5f);
    store.SetString("a_string", "5");

    EXPECT_EQ(store.GetFloat("an_int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("an_int", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("a_float", -1), -1);
    EXPECT_EQ(store.GetString("a_float", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("a_string", -1), -1);
    EXPECT_EQ(store.GetFloat("a_string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetFloat("a_string", 2.5f);  // another type replaces the value
    EXPECT_EQ(store.GetFloat("a_string"), 2.5f);
    EXPECT_EQ(store.GetString("a_string", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    SettingsStore store(folder_.Path());
    // With nothing to write, a flush reports success and does not even create an empty file.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    store.SetInt("quality", 2);
    ASSERT_TRUE(store.Flush());
    ASSERT_TRUE(std::filesystem::exists(SettingsFile()));

    // With the file gone, any write would show up as a new file.
    std::filesystem::remove(SettingsFile());
    EXPECT_TRUE(store.Flush());
    // Setting the value a key already has, or deleting a key that does not exist, leaves the store
    // unchanged, so the flush below has no reason to bring the file back.
    store.SetInt("quality", 2);
    store.DeleteKey("never_set");
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

    store.SetInt("quality", 3);
    EXPECT_TRUE(store.Flush());
    // A second store reads what is really on disk; asking the first one would only show its
    // memory.
    EXPECT_EQ(SettingsStore(folder_.Path()).GetInt("quality"), 3);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
    {
        SettingsStore store(folder_.Path());
        store.SetInt("sound", 1);
        store.SetFloat("volume", 0.8f);
        store.SetString("language", "de");
    }
    {
        SettingsStore store(folder_.Path());
        // The deletion is the sole change made by this store, so it must count as an unsaved
        // change by itself for the destructor to write it.
        store.DeleteKey("sound");
    }
    {
        SettingsStore store(folder_.Path());
        EXPECT_FALSE(store.HasKey("sound"));
        EXPECT_EQ(store.GetFloat("volume"), 0.8f);
        EXPECT_EQ(store.GetString("language"), "de");
        // Written when this scope ends; the next store then proves that the cleared state replaced
        // the old entries on disk.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("volume"));
    }
    SettingsStore store(folder_.Path());
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("language"));
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::string text;
    };
    // A valid entry, so the cases built around it fail because of the version field and not
    // because of their contents.
    const std::string entry = R"({"music": {"type": "int", "value": 1}})";
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"cut short", R"({"version": 1, "entries": {"music": {"type": "int", "val)"},
        {"not an object", "[1, 2, 3]"},
        {"no version", R"({"entries": )" + entry + "}"},
        {"version is text", R"({"version": "1", "entries": )" + entry + "}"},
        {"unknown version", R"({"version": 2, "entries": )" + entry + "}"},
        {"no entries", R"({"version": 1})"},
        {"entries not an object", R"({"version": 1, "entries": [1]})"},
        // Nested far beyond any settings file, in a value and in the document itself: reading it must
        // neither recurse nor describe the value in full.
        {"value nested very deeply", R"({"version": 1, "entries": {"music": {"type": "int", "value": )" +
                                         std::string(100000, '[') + std::string(100000, ']') + "}}}"},
        {"document nested very deeply", std::string(100000, '{')},
        {"number beyond the double range", R"({"version": 1e309, "entries": )" + entry + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder instead of the fixture's, so the count of one file below
        // is not disturbed by earlier cases.
        TempFolder folder;
        const std::filesystem::path file = folder / SettingsStore::kFileName;
        std::ofstream(file) << c.text;
        // Must exist before the store, because the damage is reported while the constructor loads
        // the file.
        LogCapture capture;
        {
            SettingsStore store(folder.Path());
            EXPECT_FALSE(store.HasKey("music"));
            // The file is moved and not copied: its name is free again, and the damaged text lives
            // on under the new name.
            EXPECT_FALSE(std::filesystem::exists(file));

            std::vector<std::filesystem::path> damaged;
            for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
                damaged.push_back(item.path());
            }
            // The listing takes in everything in the folder, so this also rules out leftovers
            // besides the file kept aside. It has to stop the test on failure, since the next
            // lines index the first element.
            ASSERT_EQ(damaged.size(), 1u);
            EXPECT_TRUE(damaged[0].filename().string().starts_with("settings.json.damaged-"));
            EXPECT_EQ(ReadWholeFile(damaged[0]), c.text);
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "damaged"));
            EXPECT_TRUE(capture.Contains(LogLevel::Error, damaged[0].string()));

            // 0 differs both from the 1 in the damaged entries and from the fallback -1 used
            // below, so reading 0 back can only mean that the new store was saved.
            store.SetInt("music", 0);
        }
        EXPECT_EQ(SettingsStore(folder.Path()).GetInt("music", -1), 0);
    }
}

TEST_F(SettingsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    LogCapture capture;
    WriteSettingsFile("first damage");
    SettingsStore first(folder_.Path());
    // The first store has already moved its file away, so this creates a new one under the normal
    // name. Both stores stay unchanged and write nothing themselves.
    WriteSettingsFile("second damage");
    SettingsStore second(folder_.Path());

    const std::vector<std::filesystem::path> damaged = DamagedFiles();
    ASSERT_EQ(damaged.size(), 2u);
    std::vector<std::string> texts = {*ReadWholeFile(damaged[0]), *ReadWholeFile(damaged[1])};
    // The order of the two files is unspecified, so the texts are sorted before they are compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(SettingsStoreTest, WrongEntriesAreDroppedAndTheRestKept) {
    // The header is valid here, so each entry is judged alone. 4294967296 is 2^32, which cut to 32
    // bits would quietly become 0; -2147483649 is one below the lowest int; 1e300 fits a double
    // but not a float. A whole number such as 2 is still a good float, because the type field
    // decides.
    WriteSettingsFile(R"({"version": 1, "entries": {
        "good_int": {"type": "int", "value": -12},
        "good_float": {"type": "float", "value": 2},
        "good_string": {"type": "string", "value": "en"},
        "int_as_text": {"type": "int", "value": "12"},
        "int_with_fraction": {"type": "int", "value": 1.5},
        "int_too_large": {"type": "int", "value": 4294967296},
        "int_too_small": {"type": "int", "value": -2147483649},
        "float_as_text": {"type": "float", "value": "0.5"},
        "float_too_large": {"type": "float", "value": 1e300},
        "float_null": {"type": "float", "value": null},
        "string_as_number": {"type": "string", "value": 5},
        "unknown_type": {"type": "bool", "value": true},
        "type_not_text": {"type": 3, "value": 3},
        "not_an_object": 7,
        "no_type": {"value": 1},
        "no_value": {"type": "int"}
    }})");
    const std::vector<std::string> wrongKeys = {
        "int_as_text",     "int_with_fraction", "int_too_large",    "int_too_small", "float_as_text",
        "float_too_large", "float_null",        "string_as_number", "unknown_type",  "type_not_text",
        "not_an_object",   "no_type",           "no_value",
    };
    LogCapture capture;
    {
        SettingsStore store(folder_.Path());
        EXPECT_EQ(store.GetInt("good_int"), -12);
        EXPECT_EQ(store.GetFloat("good_float"), 2.0f);
        EXPECT_EQ(store.GetString("good_string"), "en");
        for (const std::string& key : wrongKeys) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(store.HasKey(key));
            // The quotes around the key make sure the warning names this exact key and not a
            // longer one containing it.
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"" + key + "\""));
        }
        // The next flush drops them from the file, so the file as loaded is kept aside first.
        const std::vector<std::filesystem::path> damaged = DamagedFiles();
        ASSERT_EQ(damaged.size(), 1u);
        // Unlike a file that is damaged as a whole, this one stays in place and a copy is made, so
        // at this moment both hold the same text.
        EXPECT_EQ(ReadWholeFile(damaged[0]), ReadWholeFile(SettingsFile()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "kept a copy as " + damaged[0].string()));
    }

    // The file was rewritten without the wrong entries: loading again reports nothing.
    capture.Clear();
    // No value was set in the scope above, so the rewrite by its destructor shows that dropping
    // entries while loading counts as an unsaved change.
    SettingsStore restarted(folder_.Path());
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_EQ(restarted.GetInt("good_int"), -12);
    EXPECT_EQ(restarted.GetString("good_string"), "en");
}

// Files that cannot be taken as text at all are kept aside just the same.
TEST_F(SettingsStoreTest, AFileTooLargeOrUnreadableIsKeptAside) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*make)(const std::filesystem::path& file);
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"larger than the bound",
         [](const std::filesystem::path& file) {
             // The text itself is a valid empty store, so the size is the only reason to refuse
             // it. One byte over the bound is enough, and the added bytes read as zeros.
             std::ofstream(file) << R"({"version": 1, "entries": {}})";
             std::filesystem::resize_file(file, SettingsStore::kMaxFileBytes + 1);  // sparse: cheap
         },
         "larger than"},
        {"a folder in its place",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder / SettingsStore::kFileName);
        LogCapture capture;
        SettingsStore store(folder.Path());
        EXPECT_FALSE(std::filesystem::exists(folder / SettingsStore::kFileName));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason));
        EXPECT_TRUE(
            capture.Contains(LogLevel::Error, "kept it aside as " + store.FilePath().string() + ".damaged-"));
        // Saving works again only if the obstacle has left the settings path, which matters most
        // for the folder.
        store.SetInt("music", 1);
        EXPECT_TRUE(store.Flush());
    }
}

// JSON has no notation for NaN or infinity, so such a value is turned away when it is set, with a
// warning that names the key. The earlier 0.5 stays.
TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefused) {
    SettingsStore store(folder_.Path());
    store.SetFloat("volume", 0.5f);
    for (float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(value);
        LogCapture capture;
        store.SetFloat("volume", value);
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "volume"));
    }
}

TEST_F(SettingsStoreTest, FailedFlushKeepsTheChangesPending) {
    // The folder does not exist and the store does not create it, so the first flush has to fail.
    const std::filesystem::path missingFolder = folder_ / "not_yet_created";
    SettingsStore store(missingFolder);
    store.SetInt("quality", 1);
    {
        LogCapture capture;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, store.FilePath().string()));
    }
    EXPECT_TRUE(store.HasUnsavedChanges());

    std::filesystem::create_directory(missingFolder);
    // The very next flush succeeds, so after a single failure the store must not yet skip a call.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(missingFolder).GetInt("quality"), 1);
}

// A settings file that cannot be written must not cost a log line and a write on every frame: one error,
// then tries that grow further apart; the values stay in memory and reach the disk once it works again.
TEST_F(SettingsStoreTest, AnUnwritableFileIsLoggedOnceAndRetriedWithABackOff) {
    SettingsStore store(folder_.Path());
    store.SetInt("quality", 3);
    int tries = 0;
    bool readOnly = true;
    // A non-zero result makes the step fail with that error number, and 0 lets it go ahead. Only
    // the Create step is counted, so the other steps of a write do not add to the number of tries.
    // The lambda refers to the local variables, which lets the test repair the disk later by
    // clearing readOnly.
    ScopedAtomicWriteHooks faults({.failStep = [&](FileStep step, const std::filesystem::path&) {
        if (step != FileStep::Create) {
            return 0;
        }
        ++tries;
        return readOnly ? EROFS : 0;
    }});
    LogCapture capture;
    constexpr int kFrames = 3000;  // a minute of frames, each ending with a flush
    for (int frame = 0; frame < kFrames; ++frame) {
        // A flush that is skipped during the back-off also returns false, since the change is
        // still not on disk.
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, store.FilePath().string()));
    // Tries 1, 2, 4, ... frames apart up to the longest back-off, then one per longest back-off.
    const int ramp = std::bit_width(static_cast<unsigned>(SettingsStore::kMaxFlushBackoff));
    EXPECT_GT(tries, 5);
    // The bit width counts the doubling waits up to the cap: for a cap of 8 it would be 4, for
    // waits of 1, 2, 4 and 8. After these, each try costs a full cap of frames, which the division
    // bounds from above. The check before it makes sure that the retries do not stop altogether.
    EXPECT_LE(tries, ramp + kFrames / SettingsStore::kMaxFlushBackoff);
    EXPECT_EQ(store.GetInt("quality"), 3);
    EXPECT_TRUE(store.HasUnsavedChanges());

    readOnly = false;
    int framesUntilWritten = 0;
    // A wait may still be running when the disk recovers, so up to one full back-off of failed
    // flushes is allowed. The loop can count one past the cap, so a store that never writes ends
    // the loop and fails the check below instead of hanging.
    while (!store.Flush() && framesUntilWritten <= SettingsStore::kMaxFlushBackoff) {
        ++framesUntilWritten;
    }
    EXPECT_LE(framesUntilWritten, SettingsStore::kMaxFlushBackoff);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "written again"));
    EXPECT_EQ(SettingsStore(folder_.Path()).GetInt("quality"), 3);
}

}  // namespace
}  // namespace engine
