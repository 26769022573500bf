/*
 * Turns the fields of a JSON object into typed values, recording problems with their paths instead
 * of stopping. The Require and Optional readers mainly call a shared Read method with a required
 * flag, then replace an empty result with a neutral value or the caller's fallback. Each lookup
 * goes through Find, which also marks the field as read; type and range checks follow. Nodes point
 * into the JSON and at one shared LevelReadState, where errors, ids, references and read marks
 * gather for the checks made after reading.
 */
#include "content/LevelNode.h"

#include <cmath>
#include <limits>

namespace crownfield {

namespace {

using Json = nlohmann::ordered_json;

std::string ElementPath(const std::string& arrayPath, size_t index) {
    return arrayPath + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

std::string ChoiceList(std::initializer_list<std::string_view> choices) {
    std::string list;
    // The list is empty only before the first choice, so the separator lands between entries and
    // not in front.
    for (std::string_view choice : choices)
        list += (list.empty() ? "" : ", ") + Quoted(choice);
    return list;
}

// A number written with a fraction or exponent still counts when its value is whole: 3.0 and 1e3
// pass, 3.5 does not. An infinity would pass here too, which is why ReadInt also asks FitsInt.
bool IsWholeNumber(const Json& value) {
    if (value.is_number_integer())
        return true;
    if (!value.is_number_float())
        return false;
    double number = value.get<double>();
    return std::floor(number) == number;
}

// Numbers as the level file wrote them, for messages: 3000000 stays 3000000.
std::string NumberText(const Json& value) {
    return value.dump();
}

// The largest float means "any finite number" and is recognised by exact equality, so callers pass
// numeric_limits itself. Any other bound is cast to a whole number to keep decimals out of the
// message: ±100000, not ±100000.000000.
std::string BoundText(float bound) {
    return bound == std::numeric_limits<float>::max()
               ? std::string("finite number")
               : "number within ±" + std::to_string(static_cast<long long>(bound)) + " (the world's bound)";
}

bool FitsInt(const Json& value) {
    // The JSON parser stores non-negative integers as unsigned. Comparing them as 64-bit integers
    // needs no rounding: 2147483647 fits a 32-bit int, 2147483648 does not.
    if (value.is_number_unsigned())
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    // Negative integers and numbers stored as floats are compared here. A double holds both ends
    // of a 32-bit int's range exactly, so the limits themselves are judged correctly.
    double number = value.get<double>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

LevelNode::LevelNode(const Json& object, std::string path, LevelReadState& state)
    : object_(&object), path_(std::move(path)), state_(&state) {
    // Uses path_ because the parameter has been moved from. A second node over the same object
    // gets the same slot, so a field read through either node counts as read.
    slot_ = state_->TrackObject(object, path_);
}

// The static object outlives the nodes that point to it. Placeholders made for one state share its
// address and so one tracking slot. Find stays quiet about missing fields on them, and
// RequireObject on a placeholder gives another placeholder, so the silence carries down through
// nested objects.
LevelNode LevelNode::Placeholder(std::string path, LevelReadState& state) {
    static const Json empty = Json::object();
    LevelNode node(empty, std::move(path), state);
    node.placeholder_ = true;
    state.MarkAllRead(node.slot_);
    return node;
}

// The document's own path is empty, so its fields get no leading dot: "format", not ".format".
std::string LevelNode::PathOf(std::string_view field) const {
    return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

// Does not mark the field as read: a field that is only asked about is still reported as unknown.
// A field holding null counts as present.
bool LevelNode::Has(std::string_view field) const {
    return object_->find(field) != object_->end();
}

void LevelNode::Error(std::string_view field, std::string message) {
    state_->AddError(PathOf(field), std::move(message));
}

void LevelNode::MarkAllRead() {
    state_->MarkAllRead(slot_);
}

// A missing field is reported at the object's path, with the field named in the message. A field
// holding null is found, so it goes on to the caller's type check and fails there.
const Json* LevelNode::Find(std::string_view field, bool required) {
    auto found = object_->find(field);
    if (found == object_->end()) {
        if (required && !placeholder_)
            state_->AddError(path_, "missing field " + Quoted(field));
        return nullptr;
    }
    // Marked before the caller checks the type, so a mistyped field gives one type error and not
    // an unknown-field error as well.
    state_->MarkRead(slot_, field);
    return &*found;
}

// Names only the JSON type, which is "number" for whole and fractional values alike. Readers that
// reject a value of the right type therefore print the value themselves.
void LevelNode::Mismatch(std::string_view field, std::string_view expected, const Json& actual) {
    Error(field, "expected " + std::string(expected) + ", got " + actual.type_name());
}

std::optional<std::string> LevelNode::ReadString(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_string()) {
        Mismatch(field, "string", *value);
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<float> LevelNode::ReadFloat(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_number()) {
        Mismatch(field, "number", *value);
        return std::nullopt;
    }
    // A single float is held only to the float range; kWorldBound applies to the components read
    // by ReadNumbers.
    return ReadNumber(*value, PathOf(field), std::numeric_limits<float>::max());
}

std::optional<float> LevelNode::ReadNumber(const Json& value, const std::string& path, float bound) {
    if (!value.is_number()) {
        state_->AddError(path, std::string("expected number, got ") + value.type_name());
        return std::nullopt;
    }
    // Checked as a double: converting one beyond the float range to float is undefined.
    const double number = value.get<double>();
    // Written as a negated <= so that a NaN, which fails every comparison, is rejected too. The
    // bound itself passes: with kWorldBound, 100000 is accepted and 100000.5 is not.
    if (!(std::fabs(number) <= static_cast<double>(bound))) {
        state_->AddError(path, "expected a " + BoundText(bound) + ", got " + NumberText(value));
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> LevelNode::ReadInt(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_number()) {
        Mismatch(field, "integer", *value);
        return std::nullopt;
    }
    // Both 3.5 and 3000000000 end up here, and the message shows the value, since its type alone
    // would not explain the refusal.
    if (!IsWholeNumber(*value) || !FitsInt(*value)) {
        Error(field, "expected integer, got " + value->dump());
        return std::nullopt;
    }
    // The value is known to be whole and within int, so the cast loses nothing. Going through
    // double serves values stored as integers and those stored as floats, such as 3.0.
    return static_cast<int>(value->get<double>());
}

std::optional<bool> LevelNode::ReadBool(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_boolean()) {
        Mismatch(field, "boolean", *value);
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<engine::Color> LevelNode::ReadColor(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_string()) {
        Mismatch(field, "colour '#RRGGBB'", *value);
        return std::nullopt;
    }
    engine::Color color;
    // Kept in a local because FromHex takes a C string and the error message needs the text again.
    const std::string text = value->get<std::string>();
    if (!engine::Color::FromHex(text.c_str(), color)) {
        Error(field, "expected colour '#RRGGBB', got " + Quoted(text));
        return std::nullopt;
    }
    return color;
}

// All or nothing: a result holds exactly `count` numbers, and ReadVector2 and ReadVector3 index it
// without a further check.
std::optional<std::vector<float>> LevelNode::ReadNumbers(std::string_view field, bool required,
                                                         size_t count) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    const std::string expected = "array of " + std::to_string(count) + " numbers";
    if (!value->is_array()) {
        Mismatch(field, expected, *value);
        return std::nullopt;
    }
    if (value->size() != count) {
        Error(field, "expected " + expected + ", got array of " + std::to_string(value->size()));
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (size_t i = 0; i < count; ++i) {
        // The first bad component ends the read, so ["a", "b"] with a count of 2 gives one error,
        // at index 0. Skipping it instead would move later components onto the wrong axis.
        std::optional<float> number = ReadNumber((*value)[i], ElementPath(PathOf(field), i), kWorldBound);
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<std::string> LevelNode::ReadChoice(std::string_view field, bool required,
                                                 std::initializer_list<std::string_view> choices) {
    std::optional<std::string> text = ReadString(field, required);
    if (!text)
        return std::nullopt;
    // The comparison is exact, including upper and lower case.
    for (std::string_view choice : choices) {
        if (*text == choice)
            return text;
    }
    Error(field, "expected one of " + ChoiceList(choices) + ", got " + Quoted(*text));
    return std::nullopt;
}

std::optional<LevelNode> LevelNode::ReadObject(std::string_view field, bool required) {
    const Json* value = Find(field, required);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_object()) {
        Mismatch(field, "object", *value);
        return std::nullopt;
    }
    // Creating the node starts tracking the nested object, so its own unread fields get reported.
    // An object that nobody opens is reported once, as an unknown field of its parent.
    return LevelNode(*value, PathOf(field), *state_);
}

// An absent optional field, a mistyped one and an empty array all give an empty vector; of these
// only the mistyped one leaves an error.
std::vector<LevelNode> LevelNode::ReadObjectArray(std::string_view field, bool required) {
    std::vector<LevelNode> nodes;
    const Json* value = Find(field, required);
    if (value == nullptr)
        return nodes;
    if (!value->is_array()) {
        Mismatch(field, "array", *value);
        return nodes;
    }
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        // The index is the one in the file, not in `nodes`: if element 1 is left out, the next
        // still reports as element 2.
        std::string path = ElementPath(PathOf(field), i);
        if (!element.is_object()) {
            state_->AddError(path, std::string("expected object, got ") + element.type_name());
            continue;
        }
        nodes.emplace_back(element, std::move(path), *state_);
    }
    return nodes;
}

std::vector<float> LevelNode::ReadFloatArray(std::string_view field, bool required) {
    std::vector<float> numbers;
    const Json* value = Find(field, required);
    if (value == nullptr)
        return numbers;
    if (!value->is_array()) {
        Mismatch(field, "array", *value);
        return numbers;
    }
    for (size_t i = 0; i < value->size(); ++i) {
        std::optional<float> number =
            ReadNumber((*value)[i], ElementPath(PathOf(field), i), std::numeric_limits<float>::max());
        // Rejected elements are dropped and later ones move up: [1, "x", 3] gives {1, 3} and an
        // error at index 1. Positions in the result need not match the file.
        if (number)
            numbers.push_back(*number);
    }
    return numbers;
}

std::vector<std::string> LevelNode::ReadStringArray(std::string_view field, bool required) {
    std::vector<std::string> texts;
    const Json* value = Find(field, required);
    if (value == nullptr)
        return texts;
    if (!value->is_array()) {
        Mismatch(field, "array", *value);
        return texts;
    }
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        if (!element.is_string()) {
            state_->AddError(ElementPath(PathOf(field), i),
                             std::string("expected string, got ") + element.type_name());
            continue;
        }
        // An empty string is a valid element here, unlike an empty id in ReadId.
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

std::optional<LevelId> LevelNode::ReadId(std::string_view space, bool required) {
    std::optional<std::string> id = ReadString("id", required);
    if (!id)
        return std::nullopt;
    if (id->empty()) {
        Error("id", "expected a non-empty id");
        return std::nullopt;
    }
    LevelId declared{std::string(space), *id};
    // A duplicate is reported by DeclareId but the id is still returned, so the caller sees the
    // clash only in the error list.
    state_->DeclareId(declared, PathOf("id"));
    return declared;
}

std::optional<LevelReference> LevelNode::ReadReference(std::string_view field, std::string_view space,
                                                       bool required) {
    std::optional<std::string> id = ReadString(field, required);
    if (!id)
        return std::nullopt;
    // The field's path travels with the target, so CheckReferences can still name this field once
    // the nodes are gone.
    LevelReference reference{{std::string(space), *id}, PathOf(field)};
    state_->AddReference(reference);
    return reference;
}

// An empty result can also be what the file holds, so a caller that must tell failure apart
// compares the error count before and after.
std::string LevelNode::RequireString(std::string_view field) {
    return ReadString(field, true).value_or(std::string());
}

std::string LevelNode::OptionalString(std::string_view field, std::string fallback) {
    return ReadString(field, false).value_or(std::move(fallback));
}

float LevelNode::RequireFloat(std::string_view field) {
    return ReadFloat(field, true).value_or(0.0f);
}

// The fallback also replaces a value that is present but wrong, with the error recorded. It is
// returned as given, without a range check.
float LevelNode::OptionalFloat(std::string_view field, float fallback) {
    return ReadFloat(field, false).value_or(fallback);
}

int LevelNode::RequireInt(std::string_view field) {
    return ReadInt(field, true).value_or(0);
}

int LevelNode::OptionalInt(std::string_view field, int fallback) {
    return ReadInt(field, false).value_or(fallback);
}

bool LevelNode::RequireBool(std::string_view field) {
    return ReadBool(field, true).value_or(false);
}

bool LevelNode::OptionalBool(std::string_view field, bool fallback) {
    return ReadBool(field, false).value_or(fallback);
}

engine::Vector2 LevelNode::RequireVector2(std::string_view field) {
    return ReadVector2(field, true, {});
}

engine::Vector2 LevelNode::OptionalVector2(std::string_view field, engine::Vector2 fallback) {
    return ReadVector2(field, false, fallback);
}

engine::Vector2 LevelNode::ReadVector2(std::string_view field, bool required, engine::Vector2 fallback) {
    std::optional<std::vector<float>> numbers = ReadNumbers(field, required, 2);
    return numbers ? engine::Vector2{(*numbers)[0], (*numbers)[1]} : fallback;
}

engine::Vector3 LevelNode::RequireVector3(std::string_view field) {
    return ReadVector3(field, true, {});
}

engine::Vector3 LevelNode::OptionalVector3(std::string_view field, engine::Vector3 fallback) {
    return ReadVector3(field, false, fallback);
}

engine::Vector3 LevelNode::ReadVector3(std::string_view field, bool required, engine::Vector3 fallback) {
    std::optional<std::vector<float>> numbers = ReadNumbers(field, required, 3);
    return numbers ? engine::Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]} : fallback;
}

engine::Color LevelNode::RequireColor(std::string_view field) {
    return ReadColor(field, true).value_or(engine::Color::White());
}

engine::Color LevelNode::OptionalColor(std::string_view field, engine::Color fallback) {
    return ReadColor(field, false).value_or(fallback);
}

std::string LevelNode::RequireChoice(std::string_view field,
                                     std::initializer_list<std::string_view> choices) {
    // The first choice stands in for a bad value, so the builder still gets a string from its own
    // list. The size test keeps begin() from being dereferenced on an empty list.
    return ReadChoice(field, true, choices).value_or(choices.size() > 0 ? std::string(*choices.begin()) : "");
}

// The fallback is not compared with `choices`, so it may lie outside them.
std::string LevelNode::OptionalChoice(std::string_view field, std::initializer_list<std::string_view> choices,
                                      std::string fallback) {
    return ReadChoice(field, false, choices).value_or(std::move(fallback));
}

LevelNode LevelNode::RequireObject(std::string_view field) {
    std::optional<LevelNode> node = ReadObject(field, true);
    // The placeholder carries the path the object would have had, so paths built from it still
    // point to the right place.
    return node ? std::move(*node) : Placeholder(PathOf(field), *state_);
}

// Empty for an absent object and for a mistyped one; only the second records an error.
std::optional<LevelNode> LevelNode::OptionalObject(std::string_view field) {
    return ReadObject(field, false);
}

std::vector<LevelNode> LevelNode::RequireObjectArray(std::string_view field) {
    return ReadObjectArray(field, true);
}

std::vector<LevelNode> LevelNode::OptionalObjectArray(std::string_view field) {
    return ReadObjectArray(field, false);
}

std::vector<float> LevelNode::RequireFloatArray(std::string_view field) {
    return ReadFloatArray(field, true);
}

std::vector<float> LevelNode::OptionalFloatArray(std::string_view field) {
    return ReadFloatArray(field, false);
}

std::vector<std::string> LevelNode::RequireStringArray(std::string_view field) {
    return ReadStringArray(field, true);
}

std::vector<std::string> LevelNode::OptionalStringArray(std::string_view field) {
    return ReadStringArray(field, false);
}

// On failure the id is empty but keeps its space. ReadId never declares an empty id, so several
// failed entries do not clash with one another.
LevelId LevelNode::RequireId(std::string_view space) {
    return ReadId(space, true).value_or(LevelId{std::string(space), std::string()});
}

SavedLevelId LevelNode::RequireSavedId(std::string_view space, std::string_view prefix) {
    // Checked before ReadId to give a fuller message than Find would; returning here prevents a
    // second report. A placeholder passes on to ReadId, which says nothing about the missing
    // field.
    if (!Has("id") && !placeholder_) {
        state_->AddError(path_,
                         "missing field 'id' (a saved object needs one: it keys the object's entry in "
                         "the save record)");
        return {{std::string(space), {}}, {}};
    }
    // ReadId returns an id even when it is a duplicate, so only the error count reveals it. If a
    // second "north" in one space raises the count from 0 to 1, its saved id is not declared.
    const size_t errorsBefore = state_->Errors().size();
    std::optional<LevelId> id = ReadId(space, true);
    if (!id)
        return {{std::string(space), {}}, {}};
    std::string saved = SavedEntityId::Derive(prefix, id->id);
    // A duplicate id in its own space is reported already; its saved id clashes for the same reason.
    if (state_->Errors().size() == errorsBefore)
        state_->DeclareSavedId(saved, PathOf("id"));
    return {std::move(*id), std::move(saved)};
}

std::optional<LevelId> LevelNode::OptionalId(std::string_view space) {
    return ReadId(space, false);
}

LevelReference LevelNode::RequireReference(std::string_view field, std::string_view space) {
    // A reference that could not be read was not added to the state, so CheckReferences does not
    // report it a second time.
    return ReadReference(field, space, true)
        .value_or(LevelReference{{std::string(space), {}}, PathOf(field)});
}

std::optional<LevelReference> LevelNode::OptionalReference(std::string_view field, std::string_view space) {
    return ReadReference(field, space, false);
}

std::vector<LevelReference> LevelNode::OptionalReferenceArray(std::string_view field,
                                                              std::string_view space) {
    std::vector<LevelReference> references;
    const Json* value = Find(field, false);
    if (value == nullptr)
        return references;
    if (!value->is_array()) {
        Mismatch(field, "array", *value);
        return references;
    }
    for (size_t i = 0; i < value->size(); ++i) {
        const Json& element = (*value)[i];
        std::string path = ElementPath(PathOf(field), i);
        if (!element.is_string()) {
            state_->AddError(path, std::string("expected string, got ") + element.type_name());
            continue;
        }
        LevelReference reference{{std::string(space), element.get<std::string>()}, std::move(path)};
        // The state takes its copy before the reference is moved into the result; the other way
        // round it would store an emptied one.
        state_->AddReference(reference);
        references.push_back(std::move(reference));
    }
    return references;
}

}  // namespace crownfield
