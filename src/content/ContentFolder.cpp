/*
 * Turns resource names into files under the root folder and reads JSON from them, giving failures
 * back as nullopt or a message. LoadJson goes through Find, which checks the form of the name,
 * then that the file exists, then that its resolved path is still under the root.
 */
#include "content/ContentFolder.h"

#include <fstream>
#include <sstream>

#include "content/JsonParse.h"
#include "content/ResourceName.h"

namespace crownfield {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

}  // namespace

// Compares resolved paths, since canonical follows links and removes dots. With the root
// /a/content, a link leading to /a/other/x.json gives ../other/x.json and is refused. A path that
// cannot be resolved counts as outside.
bool ContentFolder::Contains(const fs::path& file) const {
    std::error_code error;
    fs::path root = fs::canonical(root_, error);
    if (error)
        return false;
    fs::path resolved = fs::canonical(file, error);
    if (error)
        return false;
    fs::path relative = resolved.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

std::optional<fs::path> ContentFolder::Find(std::string_view name, std::string_view extension) const {
    if (!IsValidResourceName(name))
        return std::nullopt;
    fs::path file = root_ / (std::string(name) + std::string(extension));
    std::error_code error;
    if (!fs::is_regular_file(file, error) || !Contains(file))
        return std::nullopt;
    return file;
}

JsonResource ContentFolder::LoadJson(std::string_view name) const {
    // Find checks this too, but its nullopt could not tell a malformed name from a missing file.
    if (!IsValidResourceName(name))
        return {std::nullopt, Quoted(name) + " is not a resource name (names look like 'levels/default')"};
    std::optional<fs::path> file = Find(name, ".json");
    if (!file)
        return {std::nullopt, "no resource " + Quoted(name) + " in " + root_.string()};
    std::ifstream stream(*file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // A file that fails to open has failbit set without eofbit and is reported here.
    if (!stream.good() && !stream.eof())
        return {std::nullopt, "cannot read " + file->string()};
    JsonResource parsed = ParseJson(text.str());
    if (!parsed.document)
        parsed.error = file->string() + ": " + parsed.error;
    return parsed;
}

}  // namespace crownfield
