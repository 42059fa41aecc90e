// Gaps read as "blank".
#include "common/spoken_text.h"

namespace tiga {

namespace {

// A letter or digit, in any script: every byte of a UTF-8 sequence counts as one.
bool wordByte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

}  // namespace

std::string spokenText(std::string_view shown) {
    std::string out;
    out.reserve(shown.size());
    size_t i = 0;
    while (i < shown.size()) {
        if (shown[i] != '_') {
            out += shown[i++];
            continue;
        }
        size_t end = shown.find_first_not_of('_', i);
        if (end == std::string_view::npos) end = shown.size();
        bool before = i > 0 && wordByte(shown[i - 1]), after = end < shown.size() && wordByte(shown[end]);
        if (end - i == 1 && (before || after)) {
            out += '_';
        } else {
            if (before) out += ' ';
            out += "blank";
            if (after) out += ' ';
        }
        i = end;
    }
    return out;
}

}  // namespace tiga
