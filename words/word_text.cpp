// Splitting the word game's texts into tiles.
#include "words/word_text.h"

namespace tiga {

namespace {

// The bytes of the UTF-8 sequence that starts with `lead`; a stray byte stands alone.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Calls `each` with every letter of the text, as a view into it.
template <class Each>
void forEachLetter(std::string_view text, Each each) {
    size_t i = 0;
    while (i < text.size()) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        if (i + n > text.size()) n = text.size() - i;
        each(text.substr(i, n));
        i += n;
    }
}

}  // namespace

size_t textUnits(std::string_view utf8) {
    size_t units = 0;
    // Four bytes hold a letter past U+FFFF, which takes two 16-bit units.
    forEachLetter(utf8, [&units](std::string_view letter) { units += letter.size() == 4 ? 2 : 1; });
    return units;
}

std::vector<std::string> lettersOf(std::string_view utf8) {
    std::vector<std::string> out;
    forEachLetter(utf8, [&out](std::string_view letter) { out.emplace_back(letter); });
    return out;
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        if (end > i) out.emplace_back(text.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

size_t Entry::size() const {
    if (sentence) return tiles.size();
    return textUnits(solution);
}

Entry entryOf(std::string_view text) {
    Entry entry;
    std::vector<std::string> words = wordsOf(text);
    entry.sentence = words.size() >= 2;
    for (const std::string& word : words) {
        if (!entry.written.empty()) entry.written += ' ';
        entry.written += word;
        entry.solution += word;
    }
    entry.tiles = entry.sentence ? words : lettersOf(entry.solution);
    return entry;
}

}  // namespace tiga
