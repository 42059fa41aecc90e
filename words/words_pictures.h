// Picture levels of the word game: an entry left without a picture where the rest of its list has one.
#pragma once

#include <string>
#include <vector>

namespace tiga {

class GameObject;

// One warning, "OBJECT: KwilWordsWithHints.wordsWithHints.N "WORD" ...", per entry with letters and no
// picture in a list of which some entry has a picture. The game copes (the hint area closes up), but
// such an entry is most often a picture an author forgot.
std::vector<std::string> wordsPictureWarnings(const GameObject& root);

}  // namespace tiga
