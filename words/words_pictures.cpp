// Finding the entries of a picture level that have no picture.
#include "words/words_pictures.h"

#include <algorithm>

#include "platform/game_object.h"
#include "words/word_lists.h"
#include "words/word_text.h"

namespace tiga {

namespace {

// Collects one warning line per unpictured entry, list by list, in one vector that listWarnings
// appends to. An entry counts only when entryOf finds letters in it, so blank texts neither raise
// the totals nor get a line. Each list is judged alone, whatever pictures the others have.
bool hasLetters(const WordWithHints& entry) { return entryOf(entry.word).size() > 0; }

void listWarnings(const KwilWordsWithHints& list, std::vector<std::string>& lines) {
    if (!list.wordsWithHints) return;
    const std::vector<WordWithHints>& entries = *list.wordsWithHints;
    auto played = std::count_if(entries.begin(), entries.end(), hasLetters);
    auto pictured = std::count_if(entries.begin(), entries.end(), [](const WordWithHints& e) { return hasLetters(e) && e.imageHint; });
    // A list of blanks counts 0 and 0 and stops here too. With 3 of 4 pictured, the fourth gets
    // the line.
    if (pictured == 0 || pictured == played) return;
    std::string others = std::to_string(pictured) + " of its " + std::to_string(played) + " entries";
    for (size_t k = 0; k < entries.size(); ++k) {
        if (!hasLetters(entries[k]) || entries[k].imageHint) continue;
        lines.push_back(list.gameObject().path() + ": KwilWordsWithHints.wordsWithHints." + std::to_string(k) + " \"" + entries[k].word +
                        "\" has no imageHint, where " + others + " have one: it shows no picture");
    }
}

}  // namespace

std::vector<std::string> wordsPictureWarnings(const GameObject& root) {
    std::vector<std::string> lines;
    for (const KwilWordsWithHints* list : root.GetComponentsInChildren<KwilWordsWithHints>(true)) listWarnings(*list, lines);
    return lines;
}

}  // namespace tiga
