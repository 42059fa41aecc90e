// Texts cut to the length every reader keeps, at a boundary between characters.
#include "platform/text_limits.h"

namespace tiga {

namespace {

// Messages show this much of a text they quote.
constexpr size_t kQuotedLength = 60;

// Walks `text` a character at a time: a byte that starts a sequence starts one, and so does a stray
// continuation byte after three others, so that no run of bytes, however made, is one long character.
template <class Each>
void forEachCharacterStart(std::string_view text, Each each) {
    int following = 3;
    for (size_t at = 0; at < text.size(); ++at) {
        bool continues = (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        if (continues && following < 3) {
            ++following;
            continue;
        }
        following = 0;
        if (!each(at)) return;
    }
}

}  // namespace

size_t characterCount(std::string_view text) {
    size_t count = 0;
    forEachCharacterStart(text, [&count](size_t) { return ++count, true; });
    return count;
}

std::string_view withinLength(std::string_view text, size_t limit) {
    // A character is at most 4 bytes: a text that short in bytes needs no count.
    if (text.size() <= limit) return text;
    size_t characters = 0, end = text.size();
    forEachCharacterStart(text, [&](size_t at) {
        if (characters++ < limit) return true;
        end = at;
        return false;
    });
    return text.substr(0, end);
}

bool cutToLength(std::string& text, size_t limit) {
    size_t keep = withinLength(text, limit).size();
    if (keep == text.size()) return false;
    text.resize(keep);
    return true;
}

std::string tooLongMessage(size_t characters) {
    return std::to_string(characters) + " characters long; texts up to " + std::to_string(kLongestText) +
           " characters are kept, so it is cut there";
}

std::string quotedForMessage(std::string_view text) {
    std::string_view shown = withinLength(text, kQuotedLength);
    std::string out = "\"";
    for (char c : shown) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        out += c;
    }
    if (shown.size() < text.size()) out += "...";
    return out + "\"";
}

}  // namespace tiga
