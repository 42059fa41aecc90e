// A font file damaged inside: its glyph outlines overwritten while its tables still say where they are,
// so the font library opens it and then draws nothing from it.
#pragma once

#include <cstdint>
#include <string>

namespace tiga::test {

inline uint32_t bigEndian(const std::string& bytes, size_t at, int length) {
    uint32_t value = 0;
    for (int i = 0; i < length; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// `font` (a TrueType file) with every byte of its "glyf" table set to 0xFF; unchanged without one.
inline std::string withGlyphsOverwritten(std::string font) {
    if (font.size() < 12) return font;
    uint32_t tables = bigEndian(font, 4, 2);
    for (uint32_t i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        size_t entry = 12 + 16 * i;
        if (font.compare(entry, 4, "glyf") != 0) continue;
        size_t offset = bigEndian(font, entry + 8, 4), length = bigEndian(font, entry + 12, 4);
        if (offset + length <= font.size()) font.replace(offset, length, length, '\xFF');
    }
    return font;
}

}  // namespace tiga::test
