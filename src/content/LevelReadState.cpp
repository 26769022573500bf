/*
 * Gathers the errors of one read and remembers what can only be judged at its end. Duplicate ids
 * are caught as they are declared, while references and read marks wait for CheckReferences and
 * CheckUnreadFields, which must run after the last read.
 */
#include "content/LevelReadState.h"

namespace crownfield {

void LevelReadState::AddError(std::string path, std::string message) {
    errors_.push_back({std::move(path), std::move(message)});
}

void LevelReadState::DeclareId(const LevelId& id, const std::string& path) {
    // emplace leaves an existing entry alone, so a third declaration also names the first one's
    // path.
    auto [existing, inserted] = declaredAt_.emplace(Key(id), path);
    if (!inserted)
        AddError(path, "duplicate " + id.space + " id '" + id.id + "' (first at " + existing->second + ")");
}

void LevelReadState::DeclareSavedId(const std::string& savedId, const std::string& path) {
    auto [existing, inserted] = savedIdDeclaredAt_.emplace(savedId, path);
    if (!inserted)
        AddError(path, "saved id '" + savedId + "' is already the saved id of " + existing->second +
                           " (two objects would share one entry of the save record)");
}

void LevelReadState::CheckReferences() {
    for (const LevelReference& reference : references_) {
        if (!IsDeclared(reference.target))
            AddError(reference.path,
                     "no " + reference.target.space + " with id '" + reference.target.id + "'");
    }
}

std::size_t LevelReadState::TrackObject(const nlohmann::ordered_json& object, const std::string& path) {
    // The current size is the index the new object is about to get. An object already known keeps
    // its slot, read marks and first path.
    auto [existing, inserted] = slotOf_.emplace(&object, tracked_.size());
    if (inserted)
        tracked_.push_back({&object, path, {}, false});
    return existing->second;
}

void LevelReadState::MarkRead(std::size_t slot, std::string_view field) {
    tracked_[slot].read.emplace(field);
}

void LevelReadState::MarkAllRead(std::size_t slot) {
    tracked_[slot].allRead = true;
}

void LevelReadState::CheckUnreadFields() {
    for (const TrackedObject& tracked : tracked_) {
        if (tracked.allRead)
            continue;
        for (const auto& [field, value] : tracked.object->items()) {
            // Reported at the object's path, like a missing field, with the name in the message.
            if (tracked.read.find(field) == tracked.read.end())
                AddError(tracked.path, "unknown field '" + field + "'");
        }
    }
}

}  // namespace crownfield
