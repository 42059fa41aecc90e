// The words of a level as its authors list them: plain texts, or entries with a text hint and a picture
// hint. A list script sits on the controller's object and hands its list over when the scene is made.
#pragma once

#include <optional>
#include <string>

#include "platform/resources.h"
#include "platform/type_info.h"

namespace tiga {

// One word or sentence to put in order, with what may help with it.
struct WordWithHints {
    std::string word;  // emptied once the entry has been laid out, so that it is never chosen again
    // Entries of a scene's list carry a text hint, blank when the authors wrote none; `null` in the file
    // is no text hint at all. Entries made from plain texts carry none.
    std::optional<std::string> textHint = std::string();
    SpriteRef imageHint;
    static constexpr std::string_view recordName = "word";
    static void describe(RecordBuilder<WordWithHints>& b) {
        b.field("word", &WordWithHints::word).field("textHint", &WordWithHints::textHint).field("imageHint", &WordWithHints::imageHint);
    }
};

using WordList = SharedList<WordWithHints>;

class KwilGameController;

// Plain words: each becomes an entry without hints, in a new list for the controller.
class KwilWords : public Component {
    TIGA_COMPONENT(KwilWords)
public:
    Ref<KwilGameController> gameController;
    std::vector<std::string> words;
    int index = 0;
    void Awake() override;
    static void describe(TypeBuilder<KwilWords>& t);
};

// Entries with hints: the controller plays this very list, so its marks show here too.
class KwilWordsWithHints : public Component {
    TIGA_COMPONENT(KwilWordsWithHints)
public:
    bool showHintAtStart = false;
    float hintBonusLoss = 0.5f;  // the share of a word's points the hint would cost; kept, not charged
    WordList wordsWithHints = std::make_shared<std::vector<WordWithHints>>();
    void Awake() override;
    static void describe(TypeBuilder<KwilWordsWithHints>& t);
};

}  // namespace tiga
