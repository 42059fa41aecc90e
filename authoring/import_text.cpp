// Text checks and clean-ups the importers share: encodings, white space, HTML, the bytes written.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "authoring/import_parts.h"
#include "platform/diagnostic.h"
#include "platform/utf8.h"

namespace tiga {

// `bytes` must already be over kImportLimit, because sizeOverLimit() subtracts the limit without
// checking.
std::string importTooLarge(std::uintmax_t bytes) {
    return "the file is " + importing::sizeOverLimit(bytes) + "; split it into smaller files";
}

namespace importing {

namespace {

// `cp` must be a Unicode scalar value up to 0x10FFFF, as nothing is checked here; decodeEntity()
// sees to that. The lead byte carries the top bits and each byte after it six more: the euro sign,
// 0x20AC, comes out as E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSpace(char c) { return kAsciiSpace.find(c) != std::string_view::npos; }

// Names stand without '&' and ';' and are compared with their case, so "Eacute" and "eacute" are
// two entries. A new entry needs the array's size raised with it.
struct NamedEntity {
    std::string_view name;
    uint32_t cp;
};
// The ones that turn up in exported question texts; any other is kept as written.
constexpr std::array<NamedEntity, 52> kEntities{{
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
    {"nbsp", ' '},     {"ndash", 0x2013},  {"mdash", 0x2014},  {"hellip", 0x2026}, {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"laquo", 0xAB},    {"raquo", 0xBB},
    {"copy", 0xA9},    {"reg", 0xAE},      {"trade", 0x2122},  {"deg", 0xB0},      {"times", 0xD7},
    {"divide", 0xF7},  {"middot", 0xB7},   {"bull", 0x2022},   {"plusmn", 0xB1},   {"euro", 0x20AC},
    {"pound", 0xA3},   {"cent", 0xA2},     {"yen", 0xA5},      {"frac12", 0xBD},   {"frac14", 0xBC},
    {"frac34", 0xBE},  {"sup2", 0xB2},     {"sup3", 0xB3},     {"eacute", 0xE9},   {"egrave", 0xE8},
    {"ecirc", 0xEA},   {"euml", 0xEB},     {"aacute", 0xE1},   {"agrave", 0xE0},   {"acirc", 0xE2},
    {"auml", 0xE4},    {"iacute", 0xED},   {"oacute", 0xF3},   {"ouml", 0xF6},     {"uacute", 0xFA},
    {"uuml", 0xFC},    {"ntilde", 0xF1},   {"ccedil", 0xE7},   {"szlig", 0xDF},    {"Eacute", 0xC9},
    {"shy", 0xAD},     {"zwj", 0x200D},
}};

// Decodes the entity at `i` (at its '&') into `out`; the length it took, or 0 when it is none.
size_t decodeEntity(std::string_view s, size_t i, std::string& out) {
    // A 0 is returned before anything is appended, so the caller can write the '&' itself and go
    // on behind it. The name may have at most 11 characters, which keeps a plain '&' from pairing
    // with a ';' much later in the sentence.
    const size_t end = s.find(';', i + 1);
    if (end == std::string_view::npos || end - i > 12 || end == i + 1) return 0;
    std::string_view name = s.substr(i + 1, end - i - 1);
    uint32_t cp = 0;
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        for (char c : digits) {
            int d = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                   : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return 0;
            // Checked after each digit, `cp` is at most 0x10FFFF before the next one, so even
            // times 16 it cannot overflow 32 bits, however many digits the author wrote.
            cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
            if (cp > 0x10FFFF) return 0;
        }
        // Zero and the surrogates have no place in UTF-8 text, so they become the replacement
        // character U+FFFD.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else {
        bool found = false;
        for (const NamedEntity& e : kEntities) {
            if (e.name == name) {
                cp = e.cp;
                found = true;
                break;
            }
        }
        if (!found) return 0;
    }
    appendUtf8(out, cp);
    // The length counts the '&' and the ';': for "&amp;" `end - i` is 4 and 5 is returned.
    return end - i + 1;
}

// Tags after which the text goes on as a new word.
bool breaksText(std::string_view tag) {
    static constexpr std::array<std::string_view, 20> kBreaking{
        "br", "p", "div", "li", "ul", "ol", "tr", "td", "th", "table", "h1", "h2", "h3", "h4", "h5", "h6", "hr",
        "blockquote", "pre", "section"};
    for (std::string_view t : kBreaking)
        if (t == tag) return true;
    return false;
}

// The end of the tag that starts at `i` (just past its '>'), quotes in attributes respected.
size_t tagEnd(std::string_view s, size_t i) {
    // Holds the quote character that is open, or 0. It keeps the '>' in alt="a > b" from ending
    // the tag; a tag or quote that is never closed runs to the end of the text.
    char quote = 0;
    for (size_t k = i + 1; k < s.size(); ++k) {
        if (quote) {
            if (s[k] == quote) quote = 0;
        } else if (s[k] == '"' || s[k] == '\'') {
            quote = s[k];
        } else if (s[k] == '>') {
            return k + 1;
        }
    }
    return s.size();
}

// The name in lower case, the same for "<P>" and "</p>"; empty for "<!DOCTYPE", which starts with
// no letter or digit.
std::string tagName(std::string_view s, size_t i) {
    size_t k = i + 1;
    if (k < s.size() && s[k] == '/') ++k;
    std::string name;
    while (k < s.size() && (isAsciiLetter(s[k]) || (s[k] >= '0' && s[k] <= '9'))) name += s[k++];
    return lowerAscii(name);
}

// Turns "my%20cat.png" into "my cat.png". A '%' without two hex digits after it stays as written,
// and the decoded bytes are not checked to be UTF-8.
std::string percentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        auto hexValue = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        };
        if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// UTF-16 without a byte-order mark, as most of a text's letters are written in it: a zero byte at every
// other place (the high byte of a Latin letter), always on the same side. A stray NUL or two is not it.
bool looksLikeUtf16(std::string_view text) {
    // Rounded down to an even number, so that both sides have the same count of places.
    const size_t sample = std::min<size_t>(text.size(), 4096) & ~size_t{1};
    size_t zeros[2] = {0, 0};
    for (size_t i = 0; i < sample; ++i) zeros[i % 2] += text[i] == '\0';
    const size_t pairs = sample / 2;
    // At least half the pairs must have their zero on this side, and the other side at most an
    // eighth as many. "Cat" as 43 00 61 00 74 00 has 3 pairs with zeros of 0 and 3, so side 1
    // passes. A run of nothing but zero bytes fails on both sides and is left to the NUL check.
    for (int side = 0; side < 2; ++side)
        if (pairs > 0 && zeros[side] * 2 >= pairs && zeros[1 - side] * 8 <= zeros[side]) return true;
    return false;
}

}  // namespace

std::string sizeOverLimit(std::uintmax_t bytes) {
    // The type is unsigned: a size under the limit would wrap to a huge number here.
    const std::uintmax_t over = bytes - kImportLimit;
    return std::to_string(bytes) + " bytes, " + std::to_string(over) + (over == 1 ? " byte" : " bytes") +
           " over the limit of " + std::to_string(kImportLimit >> 20) + " MiB (" + std::to_string(kImportLimit) + " bytes)";
}

std::string encodingProblem(std::string_view text) {
    // The order matters: UTF-16 text is full of zero bytes and would otherwise be reported as
    // holding a NUL. NUL needs its own check before the last one, since it is valid UTF-8.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") || looksLikeUtf16(text))
        return "the file is UTF-16; save it as UTF-8";
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "the file holds a NUL byte (line " + std::to_string(placeOfOffset(text, nul).line) +
               "), which no text has: it is no plain text file; save it as UTF-8 text";
    if (std::optional<size_t> bad = firstInvalidUtf8(text))
        return "the file is not UTF-8 (line " + std::to_string(placeOfOffset(text, *bad).line) +
               " looks like Latin-1 or Windows-1252); save it as UTF-8";
    return {};
}

std::string_view withoutBom(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

std::string collapseSpaces(std::string_view text, bool keepBreaks) {
    std::string out;
    // White space is only remembered here and written before the next kept character, which is why
    // none appears at either end. With `keepBreaks`, a run holding a line break becomes that one
    // break: "a \n\n b" gives "a\nb".
    bool space = false, lineBreak = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A no-break space is white space like any other here: authors paste it in by accident.
        const bool nbsp = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
        if (isSpace(c) || nbsp) {
            space = true;
            lineBreak = lineBreak || (keepBreaks && c == '\n');
            if (nbsp) ++i;
            continue;
        }
        // Gone here rather than only when written (cleanText), so that a text of nothing else counts as empty.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') continue;
        if (space && !out.empty()) out += lineBreak ? '\n' : ' ';
        // Reset only once a character is kept, so a dropped control character between two spaces
        // does not yield two.
        space = lineBreak = false;
        out += c;
    }
    return out;
}

// One pass that copies text and steps over markup. A decoded entity goes straight to `out` and is
// not looked at again, so "&lt;b&gt;" ends as the text "<b>" and not as a tag. A '<' before
// anything but a letter, '/' or '!' is text too, as in "3 < 5".
std::string htmlToText(std::string_view html) {
    std::string out;
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<' && html.substr(i).starts_with("<!--")) {
            const size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
        } else if (c == '<' && i + 1 < html.size() &&
                   (isAsciiLetter(html[i + 1]) || html[i + 1] == '/' || html[i + 1] == '!')) {
            const std::string name = tagName(html, i);
            size_t end = tagEnd(html, i);
            if ((name == "script" || name == "style") && html[i + 1] != '/') {
                // Their content is no text anyone reads.
                const size_t close = lowerAscii(html.substr(end)).find("</" + name);
                // `close` counts from `end`, hence the sum. Without a closing tag the rest of the
                // text is dropped.
                end = close == std::string::npos ? html.size() : tagEnd(html, end + close);
            }
            // "one<br>two" becomes "one two", while "H<sub>2</sub>O" stays "H2O". Doubled spaces
            // are collapsed at the end.
            if (breaksText(name)) out += ' ';
            i = end;
        } else if (c == '&') {
            const size_t used = decodeEntity(html, i, out);
            if (used == 0) out += c;
            i += used == 0 ? 1 : used;
        } else {
            out += c;
            ++i;
        }
    }
    return collapseSpaces(out);
}

std::string firstImageSource(std::string_view html) {
    // lowerAscii() keeps the length, so offsets found in `lower` hold in `html`, from which the
    // value is taken with its case intact.
    const std::string lower = lowerAscii(html);
    for (size_t at = lower.find("<img"); at != std::string::npos; at = lower.find("<img", at + 4)) {
        const size_t end = tagEnd(html, at);
        const std::string_view tag = html.substr(at, end - at);
        const std::string lowerTag = lower.substr(at, end - at);
        // An <img> without a usable src leads on to the next one; the first src with a value ends
        // the search, even when that value is empty.
        for (size_t src = lowerTag.find("src"); src != std::string::npos; src = lowerTag.find("src", src + 3)) {
            size_t k = src + 3;
            // White space must come before the name, or "data-src" would be taken for it.
            if (src == 0 || !isSpace(tag[src - 1])) continue;
            while (k < tag.size() && isSpace(tag[k])) ++k;
            if (k >= tag.size() || tag[k] != '=') continue;
            ++k;
            while (k < tag.size() && isSpace(tag[k])) ++k;
            if (k >= tag.size()) break;
            size_t valueEnd;
            if (tag[k] == '"' || tag[k] == '\'') {
                // Searched from behind the opening quote, before `k` moves past it. A missing
                // closing quote gives npos, which is turned into the tag's end below.
                valueEnd = tag.find(tag[k], k + 1);
                ++k;
            } else {
                valueEnd = k;
                while (valueEnd < tag.size() && !isSpace(tag[valueEnd]) && tag[valueEnd] != '>') ++valueEnd;
            }
            if (valueEnd == std::string_view::npos) valueEnd = tag.size();
            std::string value;
            std::string_view raw = tag.substr(k, valueEnd - k);
            for (size_t i = 0; i < raw.size();) {
                const size_t used = raw[i] == '&' ? decodeEntity(raw, i, value) : 0;
                if (used == 0) value += raw[i];
                i += used == 0 ? 1 : used;
            }
            // Entities are decoded before %-escapes, as HTML is the outer layer: "a&amp;b%20c.png"
            // becomes "a&b%20c.png", then "a&b c.png".
            return percentDecoded(value);
        }
    }
    return {};
}

// Replaces each byte that starts no valid sequence with U+FFFD and tries again at the next byte. A
// carriage return counts as a control character, so "\r\n" comes out as "\n".
std::string cleanText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceAt(text, i, cp);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if ((cp >= 0x20 && cp != 0x7F) || cp == '\n' || cp == '\t') out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// Changes A to Z only, whatever the locale; the bytes of other letters stay, so UTF-8 remains
// intact.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool looksLikeXml(std::string_view text) {
    // The byte-order mark goes first, as it would otherwise stand before the white space to trim.
    // Five characters are enough for both starts compared.
    const std::string start = lowerAscii(trim(withoutBom(text)).substr(0, 5));
    return start == "<?xml" || start == "<quiz";
}

std::string withArticle(std::string_view name) {
    // Goes by the first letter, not the sound; an empty name gets "a ".
    const char first = name.empty() ? 'x' : static_cast<char>(lowerAscii(name.substr(0, 1))[0]);
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return (vowel ? "an " : "a ") + std::string(name);
}

}  // namespace importing
}  // namespace tiga
