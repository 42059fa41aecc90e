// New level files from the games' bases.
#include "authoring/new_level.h"

#include <algorithm>
#include <cctype>

namespace tiga {

using Json = nlohmann::ordered_json;

namespace {

// Pairs unlock the next level at 2000 points, words at 1000: a won level reaches that whatever its size.
constexpr int kPairsToUnlock = 2000;

// Used when a pairs level comes without a list. Its eight pairs give 250 points a pair (8 x 250 =
// 2000) and a clock of 96 s in pairsSettings.
Json examplePairs() {
    return Json::parse(R"([
      { "firstText": "cat", "secondText": "kucing" }, { "firstText": "dog", "secondText": "anjing" },
      { "firstText": "bird", "secondText": "burung" }, { "firstText": "fish", "secondText": "ikan" },
      { "firstText": "cow", "secondText": "sapi" }, { "firstText": "duck", "secondText": "bebek" },
      { "firstText": "horse", "secondText": "kuda" }, { "firstText": "frog", "secondText": "katak" } ])");
}

// Used when a word level comes without a list: ten words, five of three letters and five of four,
// which meets the minimum that the level's own comment gives the author.
Json exampleWords() {
    return Json::parse(R"([
      { "word": "cat", "textHint": "kucing", "imageHint": "images/pictures/cat" },
      { "word": "dog", "textHint": "anjing", "imageHint": "images/pictures/dog" },
      { "word": "cow", "textHint": "sapi", "imageHint": "images/pictures/cow" },
      { "word": "bee", "textHint": "lebah", "imageHint": "images/pictures/bee" },
      { "word": "owl", "textHint": "burung hantu", "imageHint": "images/pictures/owl" },
      { "word": "fish", "textHint": "ikan", "imageHint": "images/pictures/fish" },
      { "word": "bird", "textHint": "burung", "imageHint": "images/pictures/bird" },
      { "word": "duck", "textHint": "bebek", "imageHint": "images/pictures/duck" },
      { "word": "frog", "textHint": "katak", "imageHint": "images/pictures/frog" },
      { "word": "goat", "textHint": "kambing", "imageHint": "images/pictures/goat" } ])");
}

// The scene's name stands in for an empty title, so the title bar has a text either way.
std::string titleOf(const NewLevel& level) { return level.title.empty() ? level.name : level.title; }

// Each settings function returns the "set" block of one game, keyed by field path, and sceneText
// writes the keys in the order they are added here. The quiz takes only the document's path from
// the level; its title is not used.
Json quizSettings(const NewLevel& level) {
    Json set;
    set["Canvas/ProgressObject.active"] = false;
    set["GameController/ZuvoGameController.xmlWebAddress"] = level.questionDocument;
    return set;
}

Json pairsSettings(const NewLevel& level) {
    // Anything but a filled array, an empty one included, is replaced by the examples. So the list
    // has at least one entry, and the division by its size below cannot be by zero.
    Json list = level.list.is_array() && !level.list.empty() ? level.list : examplePairs();
    int pairs = static_cast<int>(list.size());
    // Points in steps of 50, enough for the next level; the clock at 12 s a pair, 90 s at least.
    int bonus = std::max(250, (kPairsToUnlock / pairs + 49) / 50 * 50);
    Json set;
    set["Canvas/Title/Text.text"] = titleOf(level);
    set["GameController/YemoGameController.time"] = std::max(90, 12 * pairs);
    set["GameController/YemoGameController.bonusPerLevel"] = bonus;
    // The list is moved out here, so its size has to be read before this line.
    set["GameController/YemoPairsTextText.pairsTextText"] = std::move(list);
    return set;
}

// True as soon as one entry has either hint. contains() is false for an entry that is not an
// object, so a list of plain values counts as having no hints.
bool anyHint(const Json& list) {
    return std::any_of(list.begin(), list.end(), [](const Json& e) { return e.contains("textHint") || e.contains("imageHint"); });
}

Json wordsSettings(const NewLevel& level) {
    Json list = level.list.is_array() && !level.list.empty() ? level.list : exampleWords();
    Json set;
    set["Canvas/Title/Text.text"] = titleOf(level);
    set["GameController/KwilGameController.time"] = 120;
    // Asked before the list is moved into the set below. Without hints the two hint settings are
    // left out, and the base scene's own values stand.
    if (anyHint(list)) {
        set["GameController/KwilWordsWithHints.showHintAtStart"] = true;
        set["GameController/KwilWordsWithHints.hintBonusLoss"] = 1;
    }
    set["GameController/KwilWordsWithHints.wordsWithHints"] = std::move(list);
    return set;
}

// One game's row: `name` is the word levelGameNamed accepts, `base` becomes the file's "extends",
// and `settings` builds its "set". In `comment` the words NAME and DOCUMENT are placeholders that
// levelFileText fills in.
struct GameTemplate {
    LevelGame game;
    const char* name;
    const char* base;
    const char* comment;  // what to change, and where the rules are
    Json (*settings)(const NewLevel&);
};

// A new game needs a row here as well as its enum value, since the lookups below go through this
// table. The first row is also what templateOf falls back to.
const GameTemplate kTemplates[] = {
    {LevelGame::Quiz, "quiz", "bases/quiz",
     "// A quiz level: its questions are in the question document DOCUMENT (docs/question-documents.md).\n"
     "// Edit the document, then check with `tiga check` and play with `tiga --scene NAME`.\n",
     quizSettings},
    {LevelGame::Pairs, "pairs", "bases/pairs",
     "// A pairs level: English first (it is spoken), the other language second (docs/pairs.md).\n"
     "// A won level needs 2000 points for the next one: pairs x bonusPerLevel.\n",
     pairsSettings},
    {LevelGame::Words, "words", "bases/words",
     "// A word level: words of one size come together, the smallest size first (docs/words.md).\n"
     "// Give it 10 words at least; a hint is a text, a picture (images/...), or both.\n",
     wordsSettings},
};

const GameTemplate& templateOf(LevelGame game) {
    for (const GameTemplate& t : kTemplates)
        if (t.game == game) return t;
    return kTemplates[0];
}

// The search goes on after the inserted text, so a replacement that contains the word itself
// cannot loop: a level called "NAME2" turns NAME into NAME2 once. The word must not be empty.
void replaceAll(std::string& text, std::string_view word, const std::string& by) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size())) text.replace(at, word.size(), by);
}

}  // namespace

// The match is exact and minds the case: "quiz" is found, "Quiz" is not.
std::optional<LevelGame> levelGameNamed(std::string_view name) {
    for (const GameTemplate& t : kTemplates)
        if (name == t.name) return t.game;
    return std::nullopt;
}

std::string levelNameProblem(std::string_view name) {
    if (name.empty()) return "a level needs a name";
    if (name.size() > 64) return "a level's name is 64 letters at most";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return "a level's name holds letters, digits, '_' and '-' only (it names the file scenes/NAME.json), not \"" +
                   std::string(name) + "\"";
    return {};
}

// `{ "word": "cat", "textHint": "kucing" }`: an entry of a list on a line of its own, as levels write them.
std::string entryLine(const Json& entry) {
    if (!entry.is_object()) return entry.dump();
    std::string out = "{ ";
    // The text starts as the two characters "{ ", so a length above two means that an entry has
    // been written and a comma is due. Keys go through dump() as well, which quotes and escapes
    // them.
    for (auto& [key, value] : entry.items()) out += (out.size() > 2 ? ", " : "") + Json(key).dump() + ": " + value.dump();
    return out + " }";
}

// Lays the JSON out by hand, because dump() would spread each list entry over several lines. A
// filled array puts one entry on a line through entryLine; other values, an empty array among
// them, are dumped on the key's own line.
std::string sceneText(const std::string& base, const Json& set) {
    std::string out = "{\n  \"extends\": " + Json(base).dump() + ",\n  \"set\": {";
    const char* between = "\n";
    for (auto& [key, value] : set.items()) {
        // The std::string in the middle is needed: two character pointers cannot be added with +.
        out += between + std::string("    ") + Json(key).dump() + ": ";
        if (value.is_array() && !value.empty()) {
            out += "[";
            for (size_t i = 0; i < value.size(); ++i) out += (i ? ",\n      " : "\n      ") + entryLine(value[i]);
            out += "\n    ]";
        } else {
            out += value.dump();
        }
        between = ",\n";
    }
    return out + "\n  }\n}\n";
}

std::string levelFileText(const NewLevel& level) {
    const GameTemplate& t = templateOf(level.game);
    std::string comment = t.comment;
    // The name goes in before the document's path, so the letters NAME inside the path are left
    // alone. Only the quiz comment holds these placeholders; for the other games both calls change
    // nothing.
    replaceAll(comment, "NAME", level.name);
    replaceAll(comment, "DOCUMENT", level.questionDocument);
    return comment + sceneText(t.base, t.settings(level));
}

// The records have the same elements as those of writeQuestionDocument, with an Image in the
// second only. The raw string ends at the first closing bracket followed by a double quote, so an
// edited text must not contain that pair.
std::string exampleQuestionDocument() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Two example questions: replace them with your own (docs/question-documents.md). -->
<quiz>
  <record>
    <Question>Which animal says "moo"?</Question>
    <Audio>voice</Audio>
    <Bonus>100</Bonus>
    <Time>20</Time>
    <Answers>
      <Answer correct='True' sound='voice'>A cow</Answer>
      <Answer correct='False' sound=''>A cat</Answer>
      <Answer correct='False' sound=''>A duck</Answer>
      <Answer correct='False' sound=''>A frog</Answer>
    </Answers>
  </record>
  <record>
    <Question>What colour is a banana?</Question>
    <Image>pictures/banana</Image>
    <Audio>voice</Audio>
    <Bonus>100</Bonus>
    <Time>20</Time>
    <Answers>
      <Answer correct='True' sound='voice'>Yellow</Answer>
      <Answer correct='False' sound=''>Purple</Answer>
      <Answer correct='False' sound=''>Blue</Answer>
      <Answer correct='False' sound=''>Pink</Answer>
    </Answers>
  </record>
</quiz>
)";
}

}  // namespace tiga
