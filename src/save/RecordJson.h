#pragma once

#include <string>
#include <string_view>

#include "save/CheatsSaveData.h"
#include "save/SaveData.h"

namespace crownfield {

// How reading a record's text went. An unreadable text (not JSON, or not a JSON object) leaves the record
// in no particular state: throw it away. A readable one may still have lost parts on the way in (each
// logged), which the next save would not write back: the text is then worth keeping.
struct RecordReadResult {
    bool readable = true;
    std::string error;  // why it was unreadable
    int dropped = 0;    // members of the wrong kind, missing or unknown, that the record does not hold
};

// The record as the save format's compact JSON:
// {"entities":{"<id>":{"data":{"<key>":<value>,...}},...}} and {"valid":<bool>}.
std::string WriteRecordJson(const SaveData& record);
std::string WriteRecordJson(const CheatsSaveData& record);

// Reads the text into a freshly made record. Integers become 64-bit integers and other numbers doubles;
// members are kept in the order of the text. Members of the wrong kind ("entities" that is no object, an
// entry without a "data" object) are logged and read as empty; unknown members are logged and left out.
// Nesting is never followed recursively, and no input makes either reader throw.
RecordReadResult ReadRecordJson(std::string_view text, SaveData& record);
RecordReadResult ReadRecordJson(std::string_view text, CheatsSaveData& record);

}  // namespace crownfield
