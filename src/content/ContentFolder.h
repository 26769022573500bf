#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crownfield {

// A JSON file read by resource name: the document, or why there is none.
struct JsonResource {
    std::optional<nlohmann::ordered_json> document;
    std::string error;
};

// The game's data folder ("content/"): files found by resource name (see IsValidResourceName).
// Nothing outside the folder is ever opened, not even through a link inside it.
class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }
    // The file for `name` + `extension` (".json"); nullopt when the name is not valid, the file does
    // not exist or it lies outside the folder.
    std::optional<std::filesystem::path> Find(std::string_view name, std::string_view extension) const;
    // `name`.json, parsed with its fields in file order.
    JsonResource LoadJson(std::string_view name) const;

private:
    bool Contains(const std::filesystem::path& file) const;

    std::filesystem::path root_;
};

}  // namespace crownfield
