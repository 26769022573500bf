#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/KindRegistry.h"
#include "content/LevelData.h"
#include "content/LevelError.h"

namespace crownfield {

struct LevelLoadResult {
    std::shared_ptr<const LevelData> level;  // only when the file has no error
    std::vector<LevelError> errors;          // in file order, then the reference and unknown-field checks

    bool Succeeded() const { return level != nullptr; }
    // One error per line.
    std::string ErrorText() const;
};

// Reads and checks a level file. The document is an object: "name" (optional string), "format"
// (optional, 1) and sections. Every other top-level field is a section: an array of entries, or one
// entry. An entry is an object with a "kind" (a kind in the registry, whose builder reads the rest) and
// optional "children" (entries built under it), at most kMaxChildDepth levels deep.
class LevelLoader {
public:
    static constexpr int kFormat = 1;
    // Deeper "children" are an error: real levels nest a few levels, and reading and building recurse.
    static constexpr int kMaxChildDepth = 32;

    explicit LevelLoader(const KindRegistry& kinds) : kinds_(kinds) {}

    LevelLoadResult Load(const nlohmann::ordered_json& document) const;
    LevelLoadResult LoadText(std::string_view text) const;
    // A level under the content folder by resource name, e.g. "levels/default".
    LevelLoadResult LoadResource(std::string_view name) const;

private:
    std::vector<LevelEntry> ReadSection(LevelNode& root, const std::string& section,
                                        const nlohmann::ordered_json& value, LevelReadState& state) const;
    // `depth` is 0 for an entry of a section, 1 for its children, ...
    std::optional<LevelEntry> ReadEntry(LevelNode& entry, LevelReadState& state, int depth) const;
    // The level's name; checks the format.
    static std::string ReadHeader(LevelNode& root);

    const KindRegistry& kinds_;
};

}  // namespace crownfield
