/*
 * Runs each input through two record types in turn, SaveData and then CheatsSaveData, each parsed
 * from the same text into a fresh object. An input the reader refuses ends that check early and
 * counts as fine. An accepted one is written out and read again, and for SaveData the values in
 * its entities are then fetched through each typed getter. A broken expectation aborts through
 * FuzzCheck.
 */
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "save/CheatsSaveData.h"
#include "save/LoadLosses.h"
#include "save/RecordJson.h"
#include "save/SaveData.h"

// The save record's readers. No input may crash them; what they read is written and read back as it
// was (the save format's own text is a fixed point of reading and writing); and every typed getter
// copes with every value a record can hold.
namespace crownfield::fuzz {
namespace {

// The results of the plain getters are dropped because returning at all is the test. The type of
// the default argument picks the getter, so one stored value is asked for as a bool, two integer
// widths, two float widths and a string, whatever kind it really holds.
void ReadEveryValueAsEveryKind(const SaveData& record) {
    LoadLosses::Scope losses;
    for (const auto& entity : record.entities) {
        for (const auto& value : entity.value.data) {
            const SavedEntityData& entry = entity.value;
            entry.GetValue(value.key, false);
            entry.GetValue(value.key, std::int32_t{0});
            entry.GetValue(value.key, 0.0f);
            entry.GetValue(value.key, std::int64_t{0});
            entry.GetValue(value.key, 0.0);
            entry.GetValue(value.key, std::string());
            const int level = entry.GetValueWithin(value.key, 0, 0, 1000000);
            FuzzCheck(level >= 0 && level <= 1000000, "a clamped int lies in its range");
            const float amount = entry.GetValueWithin(value.key, 0.0f, 0.0f, 1.0e30f);
            FuzzCheck(amount >= 0.0f && amount <= 1.0e30f, "a clamped float lies in its range");
        }
    }
}

void CheckGameRecord(std::string_view text) {
    SaveData record;
    const RecordReadResult read = ReadRecordJson(text, record);
    FuzzCheck(read.readable || !read.error.empty(), "an unreadable record says why");
    if (!read.readable)
        return;
    const std::string written = WriteRecordJson(record);
    SaveData again;
    // Reading into a second, empty record keeps leftovers of the first from hiding a value the
    // writer left out.
    const RecordReadResult reread = ReadRecordJson(written, again);
    FuzzCheck(reread.readable, "the writer's text reads back");
    FuzzCheck(reread.dropped == 0, "the writer's text loses nothing on reading");
    // The comparison is with the first written text, not with the input, which may be laid out
    // differently and still be accepted.
    FuzzCheck(WriteRecordJson(again) == written, "reading and writing the writer's text changes nothing");
    ReadEveryValueAsEveryKind(record);
}

void CheckDeveloperRecord(std::string_view text) {
    CheatsSaveData record;
    if (!ReadRecordJson(text, record).readable)
        return;
    CheatsSaveData again;
    FuzzCheck(ReadRecordJson(WriteRecordJson(record), again).readable, "the developer record reads back");
    FuzzCheck(again.valid == record.valid, "the developer record keeps its flag");
}

}  // namespace
}  // namespace crownfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (crownfield::fuzz::QuietLog(), true);
    (void)quiet;
    const std::string_view text = crownfield::fuzz::AsText(data, size);
    crownfield::fuzz::CheckGameRecord(text);
    crownfield::fuzz::CheckDeveloperRecord(text);
    return 0;
}
