// Finding what is missing or contradictory in a word scene.
#include "words/words_problems.h"

#include <algorithm>
#include <set>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/number_text.h"
#include "platform/widgets.h"
#include "words/kwil_game_controller.h"
#include "words/word_text.h"

namespace tiga {

namespace {

// Checks the scene around a word controller by reading it only, and sorts what it finds into
// problems and warnings. A Finder does this for one controller: listFaults has to run first,
// because the later fitFaults measures the texts it leaves in listed_. The functions at the end
// run a Finder per controller and join the lines of a whole tree. List scripts that sit apart from
// a controller are reported on their own, since no Finder reads them.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Climbs until an object has no parent; an object at the top is its own root. Names are then
// looked up from there, so the controller may sit at any depth.
const GameObject& sceneRootOf(const GameObject& object) {
    const GameObject* at = &object;
    while (at->parent()) at = at->parent();
    return *at;
}

// Null passes through, so the result of a lookup that found nothing can be handed straight in and
// tested once.
template <class W>
const W* widgetOn(const GameObject* object) {
    return object ? object->GetComponent<W>() : nullptr;
}

// The entries the controller will play, and the name an author finds them under.
struct Listed {
    std::vector<std::string> texts;
    std::string label;
};

// The first filled source wins: the controller's own list, then KwilWordsWithHints, then
// KwilWords. With all of them empty, both texts and label stay empty, which listFaults reports.
Listed listOf(const KwilGameController& c) {
    const GameObject& o = c.gameObject();
    const auto* withHints = o.GetComponent<KwilWordsWithHints>();
    const auto* plain = o.GetComponent<KwilWords>();
    Listed listed;
    auto fromEntries = [&listed](const std::vector<WordWithHints>& entries, std::string label) {
        for (const WordWithHints& e : entries) listed.texts.push_back(e.word);
        listed.label = std::move(label);
    };
    // Once the scene runs, the controller holds what a script handed over: named by where it came from.
    if (c.wordsWithHints && !c.wordsWithHints->empty()) {
        std::string label = "KwilGameController.wordsWithHints";
        // KwilWordsWithHints hands over its own shared list, so the same pointer proves the
        // origin. KwilWords builds a new list in Awake, which no pointer can match; that it has
        // words is taken as the sign instead.
        if (withHints && withHints->wordsWithHints == c.wordsWithHints)
            label = "KwilWordsWithHints.wordsWithHints";
        else if (plain && !plain->words.empty())
            label = "KwilWords.words";
        fromEntries(*c.wordsWithHints, label);
    } else if (withHints && withHints->wordsWithHints && !withHints->wordsWithHints->empty()) {
        fromEntries(*withHints->wordsWithHints, "KwilWordsWithHints.wordsWithHints");
    } else if (plain && !plain->words.empty()) {
        listed.texts = plain->words;
        listed.label = "KwilWords.words";
    }
    return listed;
}

// A word size as a teacher reads it: letters for a list of words, words for a list of sentences, and a
// size when the list holds both.
struct SizeWords {
    bool words, sentences;
    bool mixed() const { return words && sentences; }
    // Has no answer for a mixed list, where it would say words; amount, amounts and level test
    // mixed() before they use a unit.
    std::string unit(size_t n) const {
        if (sentences) return n == 1 ? " word" : " words";
        return n == 1 ? " letter" : " letters";
    }
    // "3 letters", "2 words", "size 3".
    std::string amount(size_t n) const { return mixed() ? "size " + std::to_string(n) : std::to_string(n) + unit(n); }
    // "2, 4 and 6 letters", "sizes 2 and 4".
    std::string amounts(const std::vector<size_t>& ns) const {
        std::string list;
        // For 2, 4 and 6 the separators are nothing, a comma and "and", the last one chosen when i
        // + 1 equals the count.
        for (size_t i = 0; i < ns.size(); ++i) list += (i == 0 ? "" : i + 1 == ns.size() ? " and " : ", ") + std::to_string(ns[i]);
        if (mixed()) return (ns.size() == 1 ? "size " : "sizes ") + list;
        // Several sizes take the plural whatever they are, and the 2 merely asks for it; a single
        // size is passed itself, so that 1 gives "1 letter".
        return list + unit(ns.size() == 1 ? ns[0] : 2);
    }
    // "the 3-letter words", "the 2-word sentences", "the entries of size 3".
    std::string level(size_t n) const {
        if (mixed()) return "the entries of size " + std::to_string(n);
        return "the " + std::to_string(n) + (sentences ? "-word sentences" : "-letter words");
    }
};

class Finder {
public:
    explicit Finder(const KwilGameController& c) : c_(c), root_(sceneRootOf(c.gameObject())) {}

    // The grid, its layout and the tile template are tested as a chain, so only the first one
    // missing is named. The findings are moved out at the end, so a Finder is good for one run.
    WordsFindings run() {
        listFaults();
        const GameObject* grid = findShown(root_, "LettersGrid");
        const GridLayout* layout = widgetOn<GridLayout>(grid);
        const GameObject* tile = grid ? grid->child("Letter") : nullptr;
        if (!grid)
            problem("there is no shown object \"LettersGrid\": no word can be laid out");
        else if (!layout)
            problem(grid->path() + " has no GridLayout to place the tiles");
        else if (!tile)
            problem(grid->path() + " has no child \"Letter\", the tile template: no word can be laid out");
        if (tile) templateFaults(*tile);
        if (grid && layout && tile) fitFaults(*grid, *layout);
        if (!widgetOn<Text>(findShown(root_, "LevelText"))) problem("there is no shown object \"LevelText\" with a Text: the level is never shown");
        hintButtonFaults();
        if (!c_.startCanvas) warning("KwilGameController.startCanvas is not set: the first word starts at once, without a start screen");
        return std::move(found_);
    }

private:
    // Every line opens with the path of the controller's object, even when the fault lies on the
    // grid or the hint button, so lines from several controllers can be told apart.
    void problem(const std::string& what) { found_.problems.push_back(c_.gameObject().path() + ": " + what); }
    void warning(const std::string& what) { found_.warnings.push_back(c_.gameObject().path() + ": " + what); }
    // The number counts from 0 over the whole list, blank entries included. Start asks for the
    // findings before it shuffles, so there the number is still the entry's place in the authored
    // list.
    std::string entryName(size_t k) const { return listed_.label + "." + std::to_string(k) + " " + quoted(listed_.texts[k]); }

    void listFaults() {
        const GameObject& o = c_.gameObject();
        const auto* withHints = o.GetComponent<KwilWordsWithHints>();
        const auto* plain = o.GetComponent<KwilWords>();
        if (withHints && plain && !plain->words.empty() && withHints->wordsWithHints && !withHints->wordsWithHints->empty())
            problem("both KwilWords and KwilWordsWithHints have words: a scene carries one list");
        // Since hintBonusLoss starts at 0.5, a list that only switches showHintAtStart on gets
        // this warning.
        if (withHints && withHints->showHintAtStart && withHints->hintBonusLoss != 1)
            warning("KwilWordsWithHints.showHintAtStart is on, so hintBonusLoss goes with it at 1, not " +
                    numberText(withHints->hintBonusLoss));
        listed_ = listOf(c_);
        if (listed_.texts.empty()) {
            problem("KwilGameController has no words to play: fill a KwilWordsWithHints or a KwilWords on its object "
                    "(without, no tile is laid out and the clock stands)");
            return;
        }
        for (size_t k = 0; k < listed_.texts.size(); ++k) {
            Entry e = entryOf(listed_.texts[k]);
            if (e.size() == 0) warning(entryName(k) + " has no letters: it is never played");
            // A word is checked after a swap, and one tile has nothing to swap with.
            if (e.tiles.size() == 1) problem(entryName(k) + " is one tile: with nothing to swap it with, it can never be solved");
        }
        sizeFaults();
    }

    // Sizes are played from the smallest up by `lettersIncrease`; the first size without an entry ends
    // the game, so what lies beyond it is never played, nor a size that the growth steps over.
    void sizeFaults() {
        std::set<size_t> sizes;
        bool words = false, sentences = false;
        for (const std::string& text : listed_.texts) {
            Entry e = entryOf(text);
            if (e.size() == 0) continue;
            // A three-letter word and a three-word sentence both land on size 3, just as
            // chooseEntry compares the bare number.
            sizes.insert(e.size());
            (e.sentence ? sentences : words) = true;
        }
        if (words && sentences)
            warning("the list holds words and sentences: a word laid out after a sentence keeps the sentence's cell size");
        // With a growth of 0 the loop below would stay on the first size for ever, and a negative
        // one would turn into a huge step in the cast to size_t.
        if (sizes.empty() || c_.lettersIncrease < 1) return;
        SizeWords say{words, sentences};
        size_t first = *sizes.begin(), step = static_cast<size_t>(c_.lettersIncrease), reached = first;
        std::vector<size_t> played;
        // The first size is in the set, so played is never empty and its back() exists. Sizes 3, 4
        // and 6 with a growth of 1 play 3 and 4 and leave reached at 5, the size that is missing.
        for (; sizes.count(reached); reached += step) played.push_back(reached);
        std::string won = "the game is won after " + say.level(played.back());
        for (size_t k = 0; k < listed_.texts.size(); ++k) {
            size_t size = entryOf(listed_.texts[k]).size();
            if (size == 0 || std::find(played.begin(), played.end(), size) != played.end()) continue;
            // No entry has the size reached, so the other branch holds only smaller sizes that
            // were stepped over: with sizes 3, 4 and 5 and a growth of 2, the levels play 3 and 5
            // and pass 4 by.
            if (size > reached)
                warning(entryName(k) + " is never played: no entry has " + say.amount(reached) + ", so " + won + " and never gets to " +
                        say.amount(size));
            else
                warning(entryName(k) + " is never played: the levels start at " + say.amount(first) + " and grow by " + std::to_string(step) +
                        " (lettersIncrease), so they play " + say.amounts(played) + ", never " + std::to_string(size) + "; " + won);
        }
    }

    void templateFaults(const GameObject& tile) {
        std::string where = "the tile template " + tile.path();
        if (!widgetOn<Text>(tile.child("Text"))) problem(where + " has no \"Text\" child with a Text: its tiles would show nothing");
        if (!tile.GetComponent<Button>()) problem(where + " has no Button: its tiles cannot be pressed");
        // A template without any Animation waits the same half second in clipLength, but is not
        // warned about; only a player that lacks the clip is.
        if (const Animation* player = tile.GetComponent<Animation>(); player && !player->GetClip("LetterSpawn"))
            warning(where + " has an Animation without a clip \"LetterSpawn\": each word waits 0.5 s instead");
    }

    // A word's tiles share the template's cells; a sentence's cells are 50 wide per letter of its words.
    void fitFaults(const GameObject& grid, const GridLayout& layout) {
        for (size_t k = 0; k < listed_.texts.size(); ++k) {
            Entry e = entryOf(listed_.texts[k]);
            if (e.tiles.empty()) continue;
            Vec2 cell = layout.cellSize;
            // Has to match the arithmetic of layOutTiles, whole-number division included. Spaces
            // do not count: "we go home" has 8 units, and 8 * 50 / 3 gives cells 133 wide.
            if (e.sentence) cell = {static_cast<float>(static_cast<int>(textUnits(e.solution)) * 50 / static_cast<int>(e.tiles.size())), 100};
            // Asked anew for each entry, because a sentence brings its own cell size and so
            // changes how many tiles fit.
            size_t room = gridCapacity(grid, layout, cell);
            if (e.tiles.size() > room)
                problem(entryName(k) + " makes " + std::to_string(e.tiles.size()) + " tiles, but " + grid.path() + " shows " +
                        std::to_string(room) + " of them");
        }
    }

    // The hint button is optional: a scene that shows none gets no line. The label is looked up by
    // the same path findObjects uses.
    void hintButtonFaults() {
        const GameObject* hint = findShown(root_, "ButtonHint");
        if (!hint) return;
        if (!hint->GetComponent<Button>()) problem(hint->path() + " has no Button: the hint cannot be asked for");
        if (!widgetOn<Text>(findShown(root_, "ButtonHint/Text"))) problem(hint->path() + " has no shown child \"Text\" with a Text for its label");
    }

    // Both are references, so a Finder must not outlive the controller or its scene;
    // wordsControllerFindings uses it as a temporary.
    const KwilGameController& c_;
    const GameObject& root_;
    Listed listed_;
    WordsFindings found_;
};

template <class T>
std::vector<const T*> allOf(const GameObject& root) {
    auto found = root.GetComponentsInChildren<T>(true);
    return {found.begin(), found.end()};
}

}  // namespace

WordsFindings wordsControllerFindings(const KwilGameController& controller) { return Finder(controller).run(); }

// Serves both list scripts, whose Awake logs this line when there is no controller beside them;
// the type's name tells which script it was.
std::vector<std::string> wordsListProblems(const Component& list) {
    if (list.gameObject().GetComponent<KwilGameController>()) return {};
    return {list.gameObject().path() + ": " + list.type().name + " has no KwilGameController on its object: its words are not played"};
}

// Lines come grouped by kind: controllers first, then the two list scripts. A list beside a
// controller adds nothing of its own here, as its faults are already among that controller's.
std::vector<std::string> wordsSceneProblems(const GameObject& root) {
    std::vector<std::string> lines;
    auto add = [&lines](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    for (auto* c : allOf<KwilGameController>(root)) add(wordsControllerFindings(*c).problems);
    for (auto* l : allOf<KwilWords>(root)) add(wordsListProblems(*l));
    for (auto* l : allOf<KwilWordsWithHints>(root)) add(wordsListProblems(*l));
    return lines;
}

// Runs every check again and keeps only the warnings, so asking for problems and warnings both
// goes over each controller twice.
std::vector<std::string> wordsSceneWarnings(const GameObject& root) {
    std::vector<std::string> lines;
    for (auto* c : allOf<KwilGameController>(root)) {
        auto more = wordsControllerFindings(*c).warnings;
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

}  // namespace tiga
