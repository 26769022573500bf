/*
 * Writes analytics events as lines of JSON. Record() stamps the event with the clock, has
 * AppendLine() build the text in a reused buffer and passes it to the append file in one piece.
 */
#include "engine/platform/FileAnalyticsSink.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"

namespace engine {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The shortest text that reads back to the same float; JSON has no words for the infinities and NaN.
void AppendJsonNumber(std::string& out, std::optional<float> value) {
    if (!value || !std::isfinite(*value)) {
        out += "null";
        return;
    }
    char digits[32];
    const std::to_chars_result written = WriteShortest(digits, digits + sizeof digits, *value);
    // to_chars-style output has no terminating zero, so the end pointer gives the length.
    out.append(digits, written.ptr);
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::filesystem::path& folder, const LocalClock& clock)
    : file_(folder / kFileName), clock_(clock) {}

void FileAnalyticsSink::AppendLine(std::string& out, const AnalyticsEvent& event, const LocalDateTime& time) {
    out += "{\"time\": ";
    AppendJsonString(out, FormatIso8601(time));
    out += ", \"kind\": ";
    AppendJsonString(out, KindName(event.kind));
    out += ", \"name\": ";
    AppendJsonString(out, event.name);
    out += ", \"value\": ";
    AppendJsonNumber(out, event.value);
    out += "}\n";
}

void FileAnalyticsSink::Record(const AnalyticsEvent& event) {
    // Clearing keeps the capacity for the next line.
    line_.clear();
    AppendLine(line_, event, clock_.Now());
    // Append comes first in the condition, so it is tried for every event even after
    // failureLogged_ has silenced the message.
    if (std::string reason; !file_.Append(line_, reason) && !failureLogged_) {
        failureLogged_ = true;
        Log::Error("[Analytics] cannot write " + file_.Path().string() + ": " + reason +
                   "; events are dropped until it can be written again (this is said once)");
    }
}

}  // namespace engine
