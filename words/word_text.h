// The texts of the word game: an entry is one word, or a sentence of words between spaces. Lengths count
// 16-bit text units (one per letter of the Latin alphabet); a tile never cuts a letter in two.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tiga {

// The length of a UTF-8 text in 16-bit units: a letter outside the 16-bit range counts two.
size_t textUnits(std::string_view utf8);
// One piece per letter (code point), each a whole UTF-8 sequence.
std::vector<std::string> lettersOf(std::string_view utf8);
// The words between spaces (U+0020): a run of spaces, or spaces at either end, separate no more than one
// space does, so no word is empty.
std::vector<std::string> wordsOf(std::string_view text);

// How an entry is played: a sentence has two words or more and a tile per word; anything else is one
// word with a tile per letter.
struct Entry {
    std::vector<std::string> tiles;
    std::string solution;  // the tiles joined
    std::string written;   // the words with one space between them
    bool sentence = false;
    // The word size the entry is played at: its words for a sentence, else its 16-bit units; 0 for a text
    // of nothing but spaces, which is no entry.
    size_t size() const;
};
Entry entryOf(std::string_view text);

}  // namespace tiga
