// UTF-8 sequences, checked as strictly as a decoder must.
#include "platform/utf8.h"

namespace tiga {

// Decodes UTF-8 one sequence at a time: the lead byte gives the length and the smallest code point
// allowed for it, and firstInvalidUtf8 steps through a text by those lengths until one is 0. The
// index must lie inside the text.
size_t utf8SequenceAt(std::string_view s, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    size_t length;
    uint32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, min = 0x80, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, min = 0x800, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, so they are refused as
    // overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::optional<size_t> firstInvalidUtf8(std::string_view text) {
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceAt(text, i, cp);
        if (n == 0) return i;
        i += n;
    }
    return std::nullopt;
}

}  // namespace tiga
