#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelError.h"
#include "content/LevelReference.h"

namespace crownfield {

// What reading one level file has found so far: the errors, the declared ids, the references still to
// check, and which fields of each object were read (a field nobody read is a typo or a leftover).
class LevelReadState {
public:
    void AddError(std::string path, std::string message);
    const std::vector<LevelError>& Errors() const { return errors_; }
    bool HasErrors() const { return !errors_.empty(); }

    // Declares `id` at `path`; a second declaration of the same id in the same space is an error.
    void DeclareId(const LevelId& id, const std::string& path);
    bool IsDeclared(const LevelId& id) const { return declaredAt_.count(Key(id)) != 0; }
    // Declares the id of a saved entity derived at `path`; one that an earlier entry derived is an error:
    // both objects would share one entry of the save record.
    void DeclareSavedId(const std::string& savedId, const std::string& path);
    void AddReference(LevelReference reference) { references_.push_back(std::move(reference)); }
    // Reports every reference to an id that no entry declared. Runs after the whole file was read, so a
    // reference may point to an entry further down.
    void CheckReferences();

    // Starts tracking the fields read from `object` (once per object; returns its tracking slot).
    std::size_t TrackObject(const nlohmann::ordered_json& object, const std::string& path);
    void MarkRead(std::size_t slot, std::string_view field);
    // The object's fields count as read: used when its kind is unknown, which is already reported.
    void MarkAllRead(std::size_t slot);
    // Reports each field of a tracked object that was never read.
    void CheckUnreadFields();

private:
    struct TrackedObject {
        const nlohmann::ordered_json* object;
        std::string path;
        std::set<std::string, std::less<>> read;
        bool allRead = false;
    };

    static std::string Key(const LevelId& id) { return id.space + '\n' + id.id; }

    std::vector<LevelError> errors_;
    std::map<std::string, std::string> declaredAt_;         // id key -> path of its declaration
    std::map<std::string, std::string> savedIdDeclaredAt_;  // saved id -> path of the id it came from
    std::vector<LevelReference> references_;
    std::vector<TrackedObject> tracked_;
    std::map<const nlohmann::ordered_json*, std::size_t> slotOf_;
};

}  // namespace crownfield
