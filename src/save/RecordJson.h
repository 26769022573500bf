#pragma once

#include <string>
#include <string_view>

#include "save/CheatsSaveData.h"
#include "save/SaveData.h"

namespace crownfield {

// How reading a record's text went. An unreadable text (not JSON, or not a JSON object) leaves the record
// in no particular state: throw it away.
struct RecordReadResult {
    bool readable = true;
    std::string error;  // why it was unreadable
};

// The record as the save format's compact JSON:
// {"entities":{"<id>":{"data":{"<key>":<value>,...}},...}} and {"valid":<bool>}.
std::string WriteRecordJson(const SaveData& record);
std::string WriteRecordJson(const CheatsSaveData& record);

// Reads the text into a freshly made record. Integers become 64-bit integers and other numbers doubles;
// members are kept in the order of the text. Members of the wrong kind ("entities" that is no object, an
// entry without a "data" object) are logged and read as empty; unknown members are ignored.
RecordReadResult ReadRecordJson(std::string_view text, SaveData& record);
RecordReadResult ReadRecordJson(std::string_view text, CheatsSaveData& record);

}  // namespace crownfield
