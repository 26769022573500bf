/*
 * Turns the JSON text of the two record kinds back into records. The larger one is filled straight
 * from parser events: a stack of places remembers which part of the record each open object or
 * array is, and the latest key and the current entry say where a value belongs. Opening pushes one
 * place and closing pops one, so the stack mirrors the nesting without recursion. Parts that don't
 * fit are logged, counted and passed over, while a syntax error or a root that is no object stops
 * the read. The small developer record is parsed into a document first and then inspected.
 */
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/platform/Log.h"
#include "save/RecordJson.h"

namespace crownfield {
namespace {

constexpr std::string_view kNotAnObject = "the record is not a JSON object";

// Logs and counts in one step, so the count handed back in the result matches the warnings in the
// log.
void LogOddMember(std::string_view what, int& dropped) {
    std::string line = "[SaveData] ";
    line += what;
    engine::Log::Warning(line);
    ++dropped;
}

// Builds a SaveData straight from the parser's events: no document tree in between, and entries and keys
// keep the order of the text.
class SaveDataSaxReader {
public:
    explicit SaveDataSaxReader(SaveData& record) : record_(record) {}

    const std::string& Error() const { return error_; }
    int Dropped() const { return dropped_; }

    bool null() { return Scalar(SaveValue{}); }
    bool boolean(bool value) { return Scalar(value); }
    bool number_integer(std::int64_t value) { return Scalar(value); }
    // The parser reports integers without a minus sign here. Up to 9223372036854775807 they fit
    // the signed 64-bit kind; 9223372036854775808 would wrap to a negative number if cast, so it
    // becomes a double.
    bool number_unsigned(std::uint64_t value) {
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Scalar(static_cast<double>(value));
        }
        return Scalar(static_cast<std::int64_t>(value));
    }
    bool number_float(double value, const std::string& /*text*/) { return Scalar(value); }
    bool string(std::string& value) { return Scalar(std::move(value)); }
    // JSON text has no binary values; the parser's event interface requires this handler all the
    // same.
    bool binary(nlohmann::json::binary_t& /*value*/) { return Scalar(SaveValue{}); }

    bool start_object(std::size_t /*elements*/) { return Open(true); }
    bool start_array(std::size_t /*elements*/) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // The events for values and openings carry no name, so the key is held here until the handler
    // that follows reads it. Keys of nested objects overwrite it.
    bool key(std::string& name) {
        key_ = std::move(name);
        return true;
    }

    // Also receives numbers too large for a double, such as 1e309. Returning false makes sax_parse
    // give up and return false.
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        error_ = error.what();
        return false;
    }

private:
    // What the innermost open object or array is.
    enum class Place { Root, Entities, Entry, Data, Ignored };

    void Drop(std::string_view what) { LogOddMember(what, dropped_); }

    // Every opening that returns true has pushed exactly one place, which Close relies on when it
    // pops. The place on top before the push decides what the new object or array means.
    bool Open(bool isObject) {
        if (open_.empty())
            return OpenRoot(isObject);
        switch (open_.back()) {
            case Place::Root:
                OpenRootMember(isObject);
                break;
            case Place::Entities:
                OpenEntry(isObject);
                break;
            case Place::Entry:
                OpenEntryMember(isObject);
                break;
            case Place::Data:
                Drop("\"" + key_ + "\" of entry \"" + entryId_ + "\" is not a simple value; skipped");
                open_.push_back(Place::Ignored);
                break;
            // Anything nested in a skipped part is skipped silently, so a dropped member counts
            // once however much it holds.
            case Place::Ignored:
                open_.push_back(Place::Ignored);
                break;
        }
        return true;
    }

    // When a handler stops the parser by returning false, parse_error is not called, so the reason
    // has to be set here.
    bool OpenRoot(bool isObject) {
        if (!isObject) {
            error_ = kNotAnObject;
            return false;
        }
        open_.push_back(Place::Root);
        return true;
    }

    void OpenRootMember(bool isObject) {
        if (key_ != "entities") {
            Drop("the record's member \"" + key_ + "\" is unknown; left out");
            open_.push_back(Place::Ignored);
            return;
        }
        // Set even when the member turns out to be the wrong kind, so that Close does not report
        // it a second time as missing.
        sawEntities_ = true;
        if (isObject) {
            open_.push_back(Place::Entities);
        } else {
            Drop("\"entities\" is not an object; read as no entries");
            open_.push_back(Place::Ignored);
        }
    }

    void OpenEntry(bool isObject) {
        BeginEntry();
        if (isObject) {
            open_.push_back(Place::Entry);
        } else {
            Drop("entry \"" + entryId_ + "\" is not an object; read as empty");
            entryHasData_ = true;  // already reported
            open_.push_back(Place::Ignored);
        }
    }

    void OpenEntryMember(bool isObject) {
        if (key_ != "data") {
            Drop("member \"" + key_ + "\" of entry \"" + entryId_ + "\" is unknown; left out");
            open_.push_back(Place::Ignored);
            return;
        }
        entryHasData_ = true;
        if (isObject) {
            open_.push_back(Place::Data);
        } else {
            Drop("\"data\" of entry \"" + entryId_ + "\" is not an object; read as empty");
            open_.push_back(Place::Ignored);
        }
    }

    // A repeated id replaces the earlier entry, as a repeated member does in JSON.
    void BeginEntry() {
        // Copied because the entry's own keys, "data" first of all, soon replace key_, while later
        // messages still need the id. GetOrAdd hands back the existing entry for a repeated id, so
        // {"a":{"data":{"x":1}},"a":{"data":{}}} leaves "a" at its first position with no values.
        entryId_ = key_;
        entry_ = &record_.entities.GetOrAdd(entryId_);
        entry_->data.Clear();
        entryHasData_ = false;
    }

    // Places a value that is neither object nor array. It opens nothing, so the stack stays as it
    // is; with an empty stack the whole text is a bare value such as 5, which is refused.
    bool Scalar(SaveValue value) {
        if (open_.empty()) {
            error_ = kNotAnObject;
            return false;
        }
        switch (open_.back()) {
            case Place::Root:
                if (key_ == "entities") {
                    sawEntities_ = true;
                    Drop("\"entities\" is not an object; read as no entries");
                } else {
                    Drop("the record's member \"" + key_ + "\" is unknown; left out");
                }
                break;
            case Place::Entities:
                BeginEntry();
                entryHasData_ = true;
                Drop("entry \"" + entryId_ + "\" is not an object; read as empty");
                break;
            case Place::Entry:
                if (key_ == "data") {
                    entryHasData_ = true;
                    Drop("\"data\" of entry \"" + entryId_ + "\" is not an object; read as empty");
                } else {
                    Drop("member \"" + key_ + "\" of entry \"" + entryId_ + "\" is unknown; left out");
                }
                break;
            case Place::Data:
                // A repeated key keeps its first position and takes the last value: {"k":1,"k":2}
                // yields 2. A null is stored as an empty SaveValue, so its key remains present.
                entry_->data.Set(key_, std::move(value));
                break;
            case Place::Ignored:
                break;
        }
        return true;
    }

    // What is missing can only be known once the object ends, so both checks sit here. The text {}
    // is therefore readable with one drop, for the absent "entities". The parser reports an end
    // only for an opening that was accepted, so the stack is not empty here.
    bool Close() {
        const Place closing = open_.back();
        open_.pop_back();
        if (closing == Place::Entry && !entryHasData_) {
            Drop("entry \"" + entryId_ + "\" has no \"data\"; read as empty");
        }
        if (closing == Place::Root && !sawEntities_)
            Drop("the record has no \"entities\"; read as none");
        return true;
    }

    SaveData& record_;
    std::vector<Place> open_;
    std::string key_;
    std::string entryId_;
    // Points into record_.entities. It survives later additions because OrderedMap never moves its
    // values.
    SavedEntityData* entry_ = nullptr;
    bool entryHasData_ = false;
    bool sawEntities_ = false;
    std::string error_;
    int dropped_ = 0;
};

}  // namespace

// Entries go into the record while the text is still being parsed, so a failure near the end
// leaves the earlier ones in it. Text after the closing brace also counts as a failure.
RecordReadResult ReadRecordJson(std::string_view text, SaveData& record) {
    SaveDataSaxReader reader(record);
    if (nlohmann::json::sax_parse(text, &reader))
        return {true, {}, reader.Dropped()};
    return {false, reader.Error(), reader.Dropped()};
}

RecordReadResult ReadRecordJson(std::string_view text, CheatsSaveData& record) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers beyond the double range (1e309) alike.
        return {false, error.what()};
    }
    if (!json.is_object())
        return {false, std::string(kNotAnObject)};
    RecordReadResult result;
    for (const auto& [member, value] : json.items()) {
        if (member != "valid")
            LogOddMember("the developer record's member \"" + member + "\" is unknown; left out",
                         result.dropped);
    }
    // A missing "valid" is not counted as a loss; the record keeps the value it was made with, as
    // it does when the member has the wrong kind.
    const auto valid = json.find("valid");
    if (valid == json.end())
        return result;
    if (valid->is_boolean()) {
        record.valid = valid->get<bool>();
    } else {
        LogOddMember("\"valid\" of the developer record is not a bool; read as false", result.dropped);
    }
    return result;
}

}  // namespace crownfield
