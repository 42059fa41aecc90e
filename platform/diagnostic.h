// Messages about a file in the form compilers write and editors jump to: "FILE:LINE:COLUMN: error: TEXT".
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tiga {

enum class Severity { Error, Warning };

std::string_view severityName(Severity severity);  // "error", "warning"

// A place in a text, both from 1; 0 when not known (a column without a line means nothing).
struct TextPlace {
    int line = 0;
    int column = 0;
    friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The place of a byte offset in a text; columns count letters (UTF-8 sequences), not bytes.
TextPlace placeOfOffset(std::string_view text, size_t offset);

struct Diagnostic {
    std::string file;  // relative to the content folder, as the game names it
    TextPlace place;
    Severity severity = Severity::Error;
    std::string text;

    // "FILE:LINE:COLUMN: error: TEXT"; the column, or the line and the column, are left out when not known.
    std::string format() const;
    // {"file", "line", "column", "severity", "message"}; line and column only when known.
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

std::string formatDiagnostic(std::string_view file, TextPlace place, Severity severity, std::string_view text);

// `text` as one line of UTF-8, escaped as format() escapes a name: a line break or another control
// character as `\n`, `\x1b`, a byte that is not UTF-8 as `\xe9`. The log writes every message so.
std::string oneLineText(std::string_view text);

// Reads a line that format() wrote. A line with no severity in it ("FILE: TEXT", as older messages and
// other readers write them) becomes a message of `otherwise` about FILE, with no place.
Diagnostic parseDiagnostic(std::string_view line, Severity otherwise = Severity::Error);

// Whether a line names its file and its severity already, so a log needs to add neither.
bool hasSeverity(std::string_view line);

}  // namespace tiga
