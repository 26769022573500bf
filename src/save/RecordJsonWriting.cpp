#include "save/JsonTextWriter.h"
#include "save/RecordJson.h"

namespace crownfield {
namespace {

// The entries written before the text's length so far is taken as the measure of the rest.
constexpr size_t kSampleEntries = 64;
// Room beyond the estimate, for entries longer than the sampled ones.
constexpr double kEstimateMargin = 1.25;

// Once the first entries are written, makes room for the whole record at their average length, so a large
// record's text grows into one block instead of being copied as it outgrows its blocks.
void ReserveForTheRest(std::string& text, JsonTextWriter& writer, size_t written, size_t total) {
    writer.Flush();
    const double perEntry = static_cast<double>(text.size()) / static_cast<double>(written);
    text.reserve(static_cast<size_t>(perEntry * static_cast<double>(total) * kEstimateMargin) + 64);
}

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
    JsonTextWriter writer(text);
    writer.BeginObject();
    writer.Key("entities");
    writer.BeginObject();
    size_t written = 0;
    for (const auto& [id, entry] : record.entities) {
        writer.Key(id);
        WriteEntry(writer, entry);
        if (++written == kSampleEntries && record.entities.Size() > kSampleEntries)
            ReserveForTheRest(text, writer, written, record.entities.Size());
    }
    writer.EndObject();
    writer.EndObject();
    writer.Flush();
    return text;
}

std::string WriteRecordJson(const CheatsSaveData& record) {
    std::string text;
    JsonTextWriter writer(text);
    writer.BeginObject();
    writer.Key("valid");
    writer.Bool(record.valid);
    writer.EndObject();
    writer.Flush();
    return text;
}

}  // namespace crownfield
