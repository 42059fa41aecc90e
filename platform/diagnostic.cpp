// Writing and reading messages in the compilers' form.
#include "platform/diagnostic.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/utf8.h"

namespace tiga {

std::string_view severityName(Severity severity) { return severity == Severity::Warning ? "warning" : "error"; }

TextPlace placeOfOffset(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    TextPlace place{1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')), 1};
    const size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
    for (char c : before.substr(lineStart))
        place.column += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // a continuation byte is part of the letter before it
    return place;
}

namespace {

void appendByteEscape(std::string& out, unsigned char byte) {
    static const char* const digits = "0123456789abcdef";
    out.append("\\x").append(1, digits[byte >> 4]).append(1, digits[byte & 15]);
}

// Authors' files and file names may hold Latin-1 or Windows-1252 bytes ("Caf\xe9"): each byte that starts
// no UTF-8 sequence is written as an escape, so that a message is always UTF-8 (JSON holds nothing else).
// With `oneLine`, a line break or another control character is escaped too: it would split the line that
// editors and `tiga check` read one at a time.
void appendEscaped(std::string& out, std::string_view text, bool oneLine) {
    uint32_t codePoint = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = utf8SequenceAt(text, at, codePoint);
        if (length == 0) {
            appendByteEscape(out, static_cast<unsigned char>(text[at++]));
            continue;
        }
        char c = text[at];
        // U+0080 to U+009F are control characters too: some terminals take U+009B as the start of an
        // escape sequence.
        bool c1 = codePoint >= 0x80 && codePoint <= 0x9f;
        if (oneLine && c1) {
            static const char* const digits = "0123456789abcdef";
            out.append("\\u00").append(1, digits[codePoint >> 4]).append(1, digits[codePoint & 15]);
        } else if (!oneLine || length > 1 || (codePoint >= 0x20 && codePoint != 0x7f)) out.append(text.substr(at, length));
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else appendByteEscape(out, static_cast<unsigned char>(c));
        at += length;
    }
}

void appendOneLine(std::string& out, std::string_view text) { appendEscaped(out, text, true); }

std::string asUtf8(std::string_view text) {
    std::string out;
    appendEscaped(out, text, false);
    return out;
}

}  // namespace

std::string oneLineText(std::string_view text) {
    std::string out;
    appendOneLine(out, text);
    return out;
}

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
    out["file"] = asUtf8(file);
    if (place.line > 0) out["line"] = place.line;
    if (place.line > 0 && place.column > 0) out["column"] = place.column;
    out["severity"] = severityName(severity);
    out["message"] = asUtf8(text);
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
