/*
 * Checks a resource name by cutting it at each '/' and testing the parts one by one; the first bad
 * part rejects the whole name.
 */
#include "content/ResourceName.h"

namespace crownfield {

namespace {

constexpr size_t kMaximumNameLength = 200;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool IsValidPart(std::string_view part) {
    // Refusing a leading dot rules out "." and ".." as parts, while "a..b" still passes.
    if (part.empty() || part.front() == '.')
        return false;
    for (char c : part) {
        if (!IsNameCharacter(c))
            return false;
    }
    return true;
}

}  // namespace

bool IsValidResourceName(std::string_view name) {
    if (name.empty() || name.size() > kMaximumNameLength)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        // For "a/" the second part starts at the end of the name, where substr gives an empty
        // view, so a trailing slash is rejected.
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (!IsValidPart(part))
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

}  // namespace crownfield
