/*
 * Turns level text or a named resource into a checked LevelData, or into a list of errors. Both
 * ways in parse JSON and meet in Load, which reads the header and then takes each other top-level
 * field as a section of entries, read recursively by ReadEntry. The nodes share one LevelReadState
 * that collects the errors, so reading goes on past a problem and one load can report several. A
 * LevelData is made only if that state holds no errors.
 */
#include "content/LevelLoader.h"

#include "content/JsonParse.h"
#include "content/Resources.h"

namespace crownfield {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNameField = "name";
constexpr std::string_view kFormatField = "format";
constexpr std::string_view kKindField = "kind";
constexpr std::string_view kChildrenField = "children";

bool IsHeaderField(std::string_view field) {
    return field == kNameField || field == kFormatField;
}

}  // namespace

std::string LevelLoadResult::ErrorText() const {
    std::string text;
    for (const LevelError& error : errors)
        text += error.ToString() + "\n";
    return text;
}

LevelLoadResult LevelLoader::LoadText(std::string_view text) const {
    JsonResource parsed = ParseJson(text);
    if (!parsed.document)
        return {nullptr, {{"", parsed.error}}};
    return Load(*parsed.document);
}

LevelLoadResult LevelLoader::LoadResource(std::string_view name) const {
    JsonResource resource = Resources::LoadJson(name);
    if (!resource.document)
        return {nullptr, {{"", resource.error}}};
    return Load(*resource.document);
}

LevelLoadResult LevelLoader::Load(const Json& document) const {
    if (!document.is_object())
        return {nullptr, {{"", std::string("expected object, got ") + document.type_name()}}};

    LevelReadState state;
    LevelNode root(document, "", state);
    std::string name = ReadHeader(root);
    std::vector<LevelEntry> entries;
    for (const auto& [field, value] : document.items()) {
        // The header fields are plain values already read; as sections they would be reported for
        // not being arrays.
        if (IsHeaderField(field))
            continue;
        for (LevelEntry& entry : ReadSection(root, field, value, state))
            entries.push_back(std::move(entry));
    }
    // Both checks need the whole document read first: a reference may point to an entry further
    // down, and a field may be read by any of the steps above.
    state.CheckReferences();
    state.CheckUnreadFields();
    if (state.HasErrors())
        return {nullptr, state.Errors()};
    return {std::make_shared<const LevelData>(std::move(name), std::move(entries)), {}};
}

std::string LevelLoader::ReadHeader(LevelNode& root) {
    std::string name = root.OptionalString(kNameField, "");
    // A missing format counts as the current one.
    int format = root.OptionalInt(kFormatField, kFormat);
    if (format != kFormat)
        root.Error(kFormatField, "unsupported level format " + std::to_string(format) + " (this game reads " +
                                     std::to_string(kFormat) + ")");
    return name;
}

std::vector<LevelEntry> LevelLoader::ReadSection(LevelNode& root, const std::string& section,
                                                 const Json& value, LevelReadState& state) const {
    std::vector<LevelNode> nodes;
    // A section may be one object in place of an array. The value is known to be an object here,
    // so the result is dereferenced without a test.
    if (value.is_object())
        nodes.push_back(*root.OptionalObject(section));
    else
        nodes = root.RequireObjectArray(section);  // reports anything that is not an array
    std::vector<LevelEntry> entries;
    for (LevelNode& node : nodes) {
        if (std::optional<LevelEntry> entry = ReadEntry(node, state, 0))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<LevelEntry> LevelLoader::ReadEntry(LevelNode& node, LevelReadState& state, int depth) const {
    // RequireString reports a bad kind to the shared state, so a changed error count is what shows
    // that it failed.
    const size_t errorsBefore = state.Errors().size();
    std::string kind = node.RequireString(kKindField);
    if (state.Errors().size() != errorsBefore) {
        // No builder will read this entry, so its other fields are marked read; otherwise each
        // could add an unread-field error to the real one.
        node.MarkAllRead();
        return std::nullopt;
    }
    const PrefabBuilder* builder = kinds_.Find(kind);
    if (builder == nullptr) {
        node.Error(kKindField, "unknown kind '" + kind + "'");
        node.MarkAllRead();
        return std::nullopt;
    }
    // The builder may report errors and still give a step; the entry is kept so that its children
    // are checked too, and Load drops the whole level afterwards.
    LevelEntry entry{kind, node.Path(), builder->Read(node), {}};
    // Section entries have depth 0, so an entry at kMaxChildDepth is still read but may not have
    // children. This bounds the recursion whatever the file holds.
    if (depth == kMaxChildDepth && node.Has(kChildrenField)) {
        node.Error(kChildrenField, "children are nested deeper than " + std::to_string(kMaxChildDepth) +
                                       " levels; move them up");
        node.MarkAllRead();
        return entry;
    }
    for (LevelNode& child : node.OptionalObjectArray(kChildrenField)) {
        if (std::optional<LevelEntry> built = ReadEntry(child, state, depth + 1))
            entry.children.push_back(std::move(*built));
    }
    return entry;
}

}  // namespace crownfield
