#include "save/JsonTextWriter.h"
#include "save/RecordJson.h"

namespace crownfield {
namespace {

// Roughly what an entry with a few keys takes, so a large record is not regrown many times.
constexpr size_t kExpectedBytesPerEntity = 96;

void WriteEntry(JsonTextWriter& writer, const SavedEntityData& entry) {
    writer.BeginObject();
    writer.Key("data");
    writer.BeginObject();
    for (const auto& [key, value] : entry.data) {
        writer.Key(key);
        writer.Value(value);
    }
    writer.EndObject();
    writer.EndObject();
}

}  // namespace

std::string WriteRecordJson(const SaveData& record) {
    std::string text;
    text.reserve(32 + record.entities.Size() * kExpectedBytesPerEntity);
    JsonTextWriter writer(text);
    writer.BeginObject();
    writer.Key("entities");
    writer.BeginObject();
    for (const auto& [id, entry] : record.entities) {
        writer.Key(id);
        WriteEntry(writer, entry);
    }
    writer.EndObject();
    writer.EndObject();
    return text;
}

std::string WriteRecordJson(const CheatsSaveData& record) {
    std::string text;
    JsonTextWriter writer(text);
    writer.BeginObject();
    writer.Key("valid");
    writer.Bool(record.valid);
    writer.EndObject();
    return text;
}

}  // namespace crownfield
