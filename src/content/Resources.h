#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "content/ContentFolder.h"

namespace crownfield {

// The game's content folder, found once: the folder named by the environment variable
// CROWNFIELD_CONTENT_DIR when set; else "content" beside the executable; else the source tree's
// content folder the build was made from; else "content" in the working folder.
class Resources {
public:
    static std::filesystem::path ContentDirectory();
    static ContentFolder Content() { return ContentFolder(ContentDirectory()); }

    static std::optional<std::filesystem::path> Find(std::string_view name, std::string_view extension) {
        return Content().Find(name, extension);
    }
    // Resources::LoadJson("GameSettings") reads content/GameSettings.json.
    static JsonResource LoadJson(std::string_view name) { return Content().LoadJson(name); }
};

}  // namespace crownfield
