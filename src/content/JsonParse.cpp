#include "content/JsonParse.h"

#include <string>

namespace crownfield {

namespace {

// nlohmann's messages start with a tag such as "[json.exception.parse_error.101] ".
std::string WithoutExceptionTag(std::string message) {
    if (!message.empty() && message.front() == '[') {
        size_t close = message.find("] ");
        if (close != std::string::npos)
            message.erase(0, close + 2);
    }
    return message;
}

}  // namespace

JsonResource ParseJson(std::string_view text) {
    try {
        return {nlohmann::ordered_json::parse(text), {}};
    } catch (const nlohmann::ordered_json::exception& error) {
        // Syntax errors and numbers beyond the double range (1e309) alike.
        return {std::nullopt, "not valid JSON: " + WithoutExceptionTag(error.what())};
    }
}

}  // namespace crownfield
