#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelReadState.h"
#include "content/LevelReference.h"
#include "content/SavedEntityId.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace crownfield {

// A typed reader over one object of a level file. Builders read their settings through it; every
// problem is recorded with its path and reading goes on with a neutral value, so one pass reports all
// the errors of a file. Fields a builder never reads are reported as unknown once the file is read.
//
//   Require*: the field must be there.  Optional*: a missing field gives the fallback; a field that is
//   there but has the wrong type is still an error.
//
// Numbers are checked on the way in, so no builder sees one the game cannot use: a float must be finite
// as a float (1e300 is not), an int must fit an int, and every component of a vector (positions, sizes,
// rotations, interface rectangles) must lie within ±kWorldBound.
class LevelNode {
public:
    // How far from the origin anything in a level may be, in world units: 10 000 land tiles each way.
    // Far enough for any map; near enough that positions keep centimetre precision as floats and the
    // walkable surface's tile grid stays small.
    static constexpr float kWorldBound = 100000.0f;

    // `object` must be a JSON object and outlive the node; `path` is "" for the document itself.
    LevelNode(const nlohmann::ordered_json& object, std::string path, LevelReadState& state);

    const std::string& Path() const { return path_; }
    // The path of one of this object's fields ("tiles[3]" + "height" -> "tiles[3].height").
    std::string PathOf(std::string_view field) const;
    bool Has(std::string_view field) const;
    // Records a builder's own complaint about a field ("must be greater than 0").
    void Error(std::string_view field, std::string message);
    // How many problems the whole file has so far: a reader compares before and after a read.
    size_t ErrorCount() const { return state_->Errors().size(); }

    std::string RequireString(std::string_view field);
    std::string OptionalString(std::string_view field, std::string fallback);
    float RequireFloat(std::string_view field);
    float OptionalFloat(std::string_view field, float fallback);
    int RequireInt(std::string_view field);
    int OptionalInt(std::string_view field, int fallback);
    bool RequireBool(std::string_view field);
    bool OptionalBool(std::string_view field, bool fallback);
    engine::Vector2 RequireVector2(std::string_view field);
    engine::Vector2 OptionalVector2(std::string_view field, engine::Vector2 fallback);
    engine::Vector3 RequireVector3(std::string_view field);
    engine::Vector3 OptionalVector3(std::string_view field, engine::Vector3 fallback);
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color RequireColor(std::string_view field);
    engine::Color OptionalColor(std::string_view field, engine::Color fallback);
    // A string that must be one of `choices`.
    std::string RequireChoice(std::string_view field, std::initializer_list<std::string_view> choices);
    std::string OptionalChoice(std::string_view field, std::initializer_list<std::string_view> choices,
                               std::string fallback);

    // Nested objects. A missing or mistyped required object gives an empty node whose reads fail
    // quietly, so one mistake is reported once.
    LevelNode RequireObject(std::string_view field);
    std::optional<LevelNode> OptionalObject(std::string_view field);
    // Arrays. Elements of the wrong type are reported and left out.
    std::vector<LevelNode> RequireObjectArray(std::string_view field);
    std::vector<LevelNode> OptionalObjectArray(std::string_view field);
    std::vector<float> RequireFloatArray(std::string_view field);
    std::vector<float> OptionalFloatArray(std::string_view field);
    std::vector<std::string> RequireStringArray(std::string_view field);
    std::vector<std::string> OptionalStringArray(std::string_view field);

    // The entry's own "id" field, declared in `space` ("tile", "building", ...).
    LevelId RequireId(std::string_view space);
    std::optional<LevelId> OptionalId(std::string_view space);
    // The entry's own "id" in `space` and the id of its saved entity with the kind's save `prefix`
    // (see SavedEntityId). A missing id, and a saved id that an earlier entry already has, are errors.
    SavedLevelId RequireSavedId(std::string_view space, std::string_view prefix);
    // A field holding the id of an entry in `space`; checked once the whole file is read, so it may
    // point further down the file.
    LevelReference RequireReference(std::string_view field, std::string_view space);
    std::optional<LevelReference> OptionalReference(std::string_view field, std::string_view space);
    std::vector<LevelReference> OptionalReferenceArray(std::string_view field, std::string_view space);

    // Marks every field as read (the loader uses it for entries of an unknown kind).
    void MarkAllRead();

private:
    // The field's value, marking it read; nullptr when absent (a missing required field is reported).
    const nlohmann::ordered_json* Find(std::string_view field, bool required);
    // Reports a type mismatch at the field's path.
    void Mismatch(std::string_view field, std::string_view expected, const nlohmann::ordered_json& actual);
    std::optional<std::string> ReadString(std::string_view field, bool required);
    std::optional<float> ReadFloat(std::string_view field, bool required);
    // The element as a float, or nothing (reported at `path`) when it is no number or out of range.
    std::optional<float> ReadNumber(const nlohmann::ordered_json& value, const std::string& path,
                                    float bound);
    std::optional<int> ReadInt(std::string_view field, bool required);
    std::optional<bool> ReadBool(std::string_view field, bool required);
    std::optional<engine::Color> ReadColor(std::string_view field, bool required);
    std::optional<std::vector<float>> ReadNumbers(std::string_view field, bool required, size_t count);
    engine::Vector2 ReadVector2(std::string_view field, bool required, engine::Vector2 fallback);
    engine::Vector3 ReadVector3(std::string_view field, bool required, engine::Vector3 fallback);
    std::optional<std::string> ReadChoice(std::string_view field, bool required,
                                          std::initializer_list<std::string_view> choices);
    std::optional<LevelNode> ReadObject(std::string_view field, bool required);
    std::vector<LevelNode> ReadObjectArray(std::string_view field, bool required);
    std::vector<float> ReadFloatArray(std::string_view field, bool required);
    std::vector<std::string> ReadStringArray(std::string_view field, bool required);
    std::optional<LevelId> ReadId(std::string_view space, bool required);
    std::optional<LevelReference> ReadReference(std::string_view field, std::string_view space,
                                                bool required);
    // An empty stand-in for an object that is missing; reads from it report nothing.
    static LevelNode Placeholder(std::string path, LevelReadState& state);

    const nlohmann::ordered_json* object_;
    std::string path_;
    LevelReadState* state_;
    std::size_t slot_ = 0;
    bool placeholder_ = false;
};

}  // namespace crownfield
