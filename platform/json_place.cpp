// A small scanner of JSON with comments that walks to one value and tells its place.
#include "platform/json_place.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tiga {

namespace {

// A cursor that only moves forward through text it doesn't own. The walking methods return false
// or nothing when the text doesn't fit, and leave the cursor where they stopped.
class JsonWalk {
public:
    explicit JsonWalk(std::string_view text) : text_(text) {}

    size_t at() const { return i_; }
    bool atEnd() const { return i_ >= text_.size(); }
    // The '\0' at the end matches no bracket, quote or comma, so callers can compare without
    // checking the bounds first.
    char peek() const { return atEnd() ? '\0' : text_[i_]; }

    void skipSpace() {
        while (!atEnd()) {
            char c = text_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (text_.substr(i_, 2) == "//") {
                size_t end = text_.find('\n', i_);
                i_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(i_, 2) == "/*") {
                size_t end = text_.find("*/", i_ + 2);
                i_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    // Spaces and comments are skipped even when the character isn't there, but a character that
    // differs stays unread.
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++i_;
        return true;
    }

    // A string's text with its escapes undone (the ones keys use; \u escapes are kept as written).
    std::optional<std::string> readString() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (!atEnd()) {
            char c = text_[i_++];
            if (c == '"') return out;
            if (c != '\\' || atEnd()) {
                out += c;
                continue;
            }
            char e = text_[i_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                // The hex digits that follow are copied as ordinary characters, so a key written
                // with such an escape matches only a segment spelled the same way.
                case 'u': out += "\\u"; break;
                default: out += e;
            }
        }
        return std::nullopt;
    }

    // Strings and containers are stepped over whole, with nested values handled by recursion
    // through skipContainer. Anything else is a run of characters up to a delimiter, not checked
    // to be a real number or word; an empty run is a failure.
    bool skipValue() {
        skipSpace();
        char c = peek();
        if (c == '"') return readString().has_value();
        if (c == '{') return skipContainer('}', true);
        if (c == '[') return skipContainer(']', false);
        // The slash is among the delimiters so that a comment right after a number, as in "12//
        // note", doesn't become part of it.
        size_t start = i_;
        while (!atEnd() && std::string_view(",]} \t\r\n/").find(text_[i_]) == std::string_view::npos) ++i_;
        return i_ > start;
    }

    // Past `{...}` or `[...]`, the opening bracket being the next thing.
    bool skipContainer(char close, bool members) {
        ++i_;
        // An empty container is settled here, because the loop below expects at least one value.
        if (take(close)) return true;
        do {
            if (members && (!readString() || !take(':'))) return false;
            if (!skipValue()) return false;
        } while (take(','));
        return take(close);
    }

    // Walks into the member `key` of the object that comes next; true with the key's offset in `where`.
    bool enterMember(const std::string& key, size_t& where) {
        if (!take('{')) return false;
        skipSpace();
        if (peek() == '}') return false;
        do {
            skipSpace();
            size_t keyAt = i_;
            auto name = readString();
            if (!name || !take(':')) return false;
            if (*name == key) {
                where = keyAt;
                return true;
            }
            if (!skipValue()) return false;
        } while (take(','));
        return false;
    }

    // Walks into the item `index` of the list that comes next; true with its offset in `where`.
    bool enterItem(size_t index, size_t& where) {
        if (!take('[')) return false;
        skipSpace();
        // Without this test, index 0 of an empty list would be given the place of its closing
        // bracket.
        if (peek() == ']') return false;
        for (size_t k = 0;; ++k) {
            skipSpace();
            if (k == index) {
                where = i_;
                return true;
            }
            if (!skipValue() || !take(',')) return false;
        }
    }

private:
    std::string_view text_;
    size_t i_ = 0;
};

// "[12]" gives 12. "[]", "[-1]", "[1a]" and numbers too large for size_t give nothing, and the
// segment is then looked up as a plain key.
std::optional<size_t> itemIndex(const std::string& segment) {
    if (segment.size() < 3 || segment.front() != '[' || segment.back() != ']') return std::nullopt;
    size_t index = 0;
    auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size() - 1, index);
    if (ec != std::errc() || end != segment.data() + segment.size() - 1) return std::nullopt;
    return index;
}

}  // namespace

TextPlace jsonPlace(std::string_view text, const std::vector<std::string>& segments) {
    JsonWalk walk(text);
    walk.skipSpace();
    if (walk.atEnd()) return {};
    // The top value is the fallback until a segment is found.
    size_t best = walk.at();
    for (const std::string& segment : segments) {
        size_t where = 0;
        // A list's item where the text has a list there; a member otherwise ("[1]" may be a key too).
        walk.skipSpace();
        auto index = itemIndex(segment);
        bool found = index && walk.peek() == '[' ? walk.enterItem(*index, where) : walk.enterMember(segment, where);
        // One failed step ends the walk, since the cursor is no longer at a known value. For the
        // path "a", "[3]" in {"a": [1]} the answer stays at the key "a".
        if (!found) break;
        best = where;
    }
    return placeOfOffset(text, best);
}

std::optional<size_t> jsonTooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // A backslash takes the next character with it, so an escaped quote doesn't end the
            // string. The loop stops on the closing quote, and the outer loop's increment steps
            // past it.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            // find gives npos when the last line has no newline; min turns that into the end of
            // the text.
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // This is the comment's closing slash, which the outer increment then passes.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" returns offset 2, the first bracket that goes too deep.
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace tiga
