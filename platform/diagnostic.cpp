// Writing and reading messages in the compilers' form.
#include "platform/diagnostic.h"

#include <charconv>
#include <optional>

namespace tiga {

std::string_view severityName(Severity severity) { return severity == Severity::Warning ? "warning" : "error"; }

TextPlace placeOfOffset(std::string_view text, size_t offset) {
    TextPlace place{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++place.column;  // a continuation byte is part of the letter before it
        }
    }
    return place;
}

namespace {

// A line break or another control character in a key or a value an author wrote would split the line
// that editors and `tiga check` read one at a time; it is written as an escape instead.
void appendOneLine(std::string& out, std::string_view text) {
    static const char* const digits = "0123456789abcdef";
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            out.append("\\x").append(1, digits[u >> 4]).append(1, digits[u & 15]);
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string formatDiagnostic(std::string_view file, TextPlace place, Severity severity, std::string_view text) {
    std::string out;
    appendOneLine(out, file);
    if (place.line > 0) {
        out += ':' + std::to_string(place.line);
        if (place.column > 0) out += ':' + std::to_string(place.column);
    }
    out.append(": ").append(severityName(severity)).append(": ");
    appendOneLine(out, text);
    return out;
}

std::string Diagnostic::format() const { return formatDiagnostic(file, place, severity, text); }

nlohmann::ordered_json Diagnostic::toJson() const {
    nlohmann::ordered_json out;
    out["file"] = file;
    if (place.line > 0) out["line"] = place.line;
    if (place.line > 0 && place.column > 0) out["column"] = place.column;
    out["severity"] = severityName(severity);
    out["message"] = text;
    return out;
}

namespace {

// The severity that follows the line's head (FILE, FILE:LINE or FILE:LINE:COLUMN, which hold no ": ").
std::optional<std::pair<size_t, Severity>> severityMark(std::string_view line) {
    size_t end = line.find(": ");
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(end + 2);
    if (rest.starts_with("error: ")) return std::pair{end, Severity::Error};
    if (rest.starts_with("warning: ")) return std::pair{end, Severity::Warning};
    return std::nullopt;
}

// Takes a trailing ":NUMBER" off `head`; 0 when there is none.
int takeNumber(std::string_view& head) {
    size_t colon = head.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == head.size()) return 0;
    int value = 0;
    auto [end, ec] = std::from_chars(head.data() + colon + 1, head.data() + head.size(), value);
    if (ec != std::errc() || end != head.data() + head.size() || value <= 0) return 0;
    head = head.substr(0, colon);
    return value;
}

}  // namespace

bool hasSeverity(std::string_view line) { return severityMark(line).has_value(); }

Diagnostic parseDiagnostic(std::string_view line, Severity otherwise) {
    Diagnostic d;
    if (auto mark = severityMark(line)) {
        std::string_view head = line.substr(0, mark->first);
        int last = takeNumber(head), before = takeNumber(head);
        d.place = before > 0 ? TextPlace{before, last} : TextPlace{last, 0};
        d.file = head;
        d.severity = mark->second;
        d.text = line.substr(mark->first + 2 + severityName(mark->second).size() + 2);
        return d;
    }
    d.severity = otherwise;
    size_t colon = line.find(": ");
    if (colon == std::string_view::npos) {
        d.text = line;
    } else {
        d.file = line.substr(0, colon);
        d.text = line.substr(colon + 2);
    }
    return d;
}

}  // namespace tiga
