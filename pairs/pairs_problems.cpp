// Finding what is missing or contradictory in a pairs scene.
#include "pairs/pairs_problems.h"

#include <map>
#include <set>

#include "pairs/yemo_game_controller.h"
#include "platform/widgets.h"

namespace tiga {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Null both when the child is missing and when it lacks the widget, so callers report the two
// cases as one fault.
template <class T>
const T* childWidget(const GameObject& object, const char* child) {
    const GameObject* c = object.child(child);
    return c ? c->GetComponent<T>() : nullptr;
}

// Borrowed pointers into the controller's or a list script's own vectors, so they must not outlive
// those. Null stands for a missing or an empty list; a list that is set has at least one entry.
struct Lists {
    const std::vector<SpriteRef>* pictures = nullptr;
    const std::vector<PairTextText>* texts = nullptr;
};

// The lists the controller will play: the list scripts hand theirs over when the scene is made.
Lists listsOf(const YemoGameController& c) {
    Lists lists;
    if (c.pairs && !c.pairs->empty()) lists.pictures = c.pairs.get();
    if (c.pairsTextText && !c.pairsTextText->empty()) lists.texts = c.pairsTextText.get();
    const GameObject& o = c.gameObject();
    // A script's list is taken only while the controller's own is missing or empty. Pictures and
    // texts are settled apart, so one may come from the controller and the other from a script.
    if (auto* script = o.GetComponent<YemoPairsImageText>(); !lists.pictures && script && script->pairs && !script->pairs->empty())
        lists.pictures = script->pairs.get();
    if (auto* script = o.GetComponent<YemoPairsTextText>(); !lists.texts && script && script->pairsTextText &&
                                                            !script->pairsTextText->empty())
        lists.texts = script->pairsTextText.get();
    return lists;
}

// Cards are matched by their texts: a text that two pairs share would let a card of one match the other's
// ("cat" with "kucing" and "cat" with "sapi": the second "cat" matches "kucing").
void repeatedTexts(const std::vector<PairTextText>& texts, std::vector<std::string>& out) {
    // Each field gets a map of its own, so a text that is first in one pair and second in another
    // is not reported here.
    for (auto field : {&PairTextText::firstText, &PairTextText::secondText}) {
        std::map<std::string, size_t> first;
        for (size_t k = 0; k < texts.size(); ++k) {
            const std::string& text = texts[k].*field;
            // listFaults reports empty texts already; without this skip, two of them would also
            // count as a repeat.
            if (text.empty()) continue;
            // emplace keeps the earliest index: with "cat" at entries 0, 2 and 5, there is a line
            // for 2 and one for 5, both naming entry 0.
            auto [at, added] = first.emplace(text, k);
            if (added) continue;
            out.push_back("YemoPairsTextText.pairsTextText." + std::to_string(k) + "." +
                          (field == &PairTextText::firstText ? "firstText" : "secondText") + " " + quoted(text) +
                          " is entry " + std::to_string(at->second) + "'s too: their cards would match across the pairs");
        }
    }
}

void listFaults(const Lists& lists, std::vector<std::string>& out) {
    if (!lists.pictures && !lists.texts)
        out.push_back("YemoGameController has no pairs to play: put a YemoPairsImageText with pictures or a "
                      "YemoPairsTextText with pairs on its object (without, no board is built)");
    if (lists.pictures && lists.texts)
        out.push_back("both a picture list and a text list are filled: only the pictures are played");
    if (lists.pictures)
        for (size_t k = 0; k < lists.pictures->size(); ++k)
            if (!(*lists.pictures)[k])
                out.push_back("YemoPairsImageText.pairs." + std::to_string(k) + " is no picture, so it has no word to pair with");
    // With pictures present the texts are not played, so their faults are left out and the author
    // hears only that both lists are filled.
    if (lists.texts && !lists.pictures)
        for (size_t k = 0; k < lists.texts->size(); ++k)
            for (auto [field, text] : {std::pair{"firstText", &(*lists.texts)[k].firstText}, {"secondText", &(*lists.texts)[k].secondText}})
                if (text->empty())
                    out.push_back("YemoPairsTextText.pairsTextText." + std::to_string(k) + "." + field + " is empty");
    if (lists.texts && !lists.pictures) repeatedTexts(*lists.texts, out);
}

// In a picture level a word button keeps the template's picture and a picture button the template's
// text: if either is a word of the list, buttons of different pairs would match.
void templateClashes(const GameObject& button, const std::vector<SpriteRef>& pictures, std::vector<std::string>& out) {
    // Entries without a picture have no name to collect; listFaults has reported them.
    std::set<std::string> words;
    for (const SpriteRef& p : pictures)
        if (p) words.insert(p->name);
    const Image* image = button.GetComponent<Image>();
    const Text* text = childWidget<Text>(button, "Text");
    std::string where = "the pair button template " + button.path();
    // copyButton switches a word button's Image off but leaves its sprite. With a template sprite
    // "cat", the word button for "dog" still holds "cat".
    if (image && image->sprite && words.count(image->sprite->name))
        out.push_back(where + " shows the picture " + quoted(image->sprite->name) +
                      ", a word of the list: buttons of different pairs would match");
    // The other way round: copyButton writes "Text" only for a part without a picture, so each
    // picture button keeps the template's words there.
    if (text && words.count(text->text))
        out.push_back(where + "'s \"Text\" reads " + quoted(text->text) + ", a word of the list: buttons of different pairs would match");
    // This needs no word of the list: word buttons keep the template's sprite and picture buttons
    // its text, so equal names meet on any board.
    if (image && image->sprite && text && image->sprite->name == text->text)
        out.push_back(where + "'s picture and \"Text\" are both " + quoted(text->text) + ": its copies would match each other");
}

void templateFaults(const GameObject& button, const Lists& lists, std::vector<std::string>& out) {
    std::string where = "the pair button template " + button.path();
    if (!button.GetComponent<Button>()) out.push_back(where + " has no Button: its copies cannot be picked");
    if (!childWidget<Text>(button, "Text")) out.push_back(where + " has no \"Text\" child with a Text");
    if (!childWidget<Text>(button, "Text2")) out.push_back(where + " has no \"Text2\" child with a Text");
    // Only a picture level needs the Image; copyButton passes over a missing one when the part is
    // a text.
    if (lists.pictures && !button.GetComponent<Image>()) out.push_back(where + " has no Image to show a picture on");
    if (lists.pictures) templateClashes(button, *lists.pictures, out);
}

}  // namespace

// The helpers write faults without the object, and its path is put before each line at the end.
// Checking goes on after a fault, so one call gives the author the whole list.
std::vector<std::string> controllerProblems(const YemoGameController& c) {
    std::vector<std::string> faults;
    Lists lists = listsOf(c);
    listFaults(lists, faults);
    // templateFaults takes a reference, so it may run only when the button is set.
    if (!c.defaultButton)
        faults.push_back("YemoGameController.defaultButton is not set: no board is built");
    else
        templateFaults(*c.defaultButton, lists, faults);
    // Without a group, copyButton puts the copies under the template's own parent, at no position
    // of their own.
    if (!c.firstGroup) faults.push_back("YemoGameController.firstGroup is not set: the first parts are made but not placed");
    if (!c.secondGroup) faults.push_back("YemoGameController.secondGroup is not set: the second parts are made but not placed");
    // buildBoard raises a count below 1 to 1, so a count of 0 still plays, one pair to a board.
    if (c.pairsCount < 1)
        faults.push_back("YemoGameController.pairsCount is " + std::to_string(c.pairsCount) + ": a board holds one pair at least");
    // LevelUp caps the next count at this maximum: with 0 the count drops to 0 after the first
    // board, and buildBoard then makes boards of one pair.
    if (c.pairsMaximum < 1)
        faults.push_back("YemoGameController.pairsMaximum is " + std::to_string(c.pairsMaximum) + ": a board holds one pair at least");

    std::vector<std::string> lines;
    for (const std::string& f : faults) lines.push_back(c.gameObject().path() + ": " + f);
    return lines;
}

// Only the script's own object is searched, as listsOf reads scripts from the controller's object
// alone. Both script types come through here, and the type's name tells them apart in the line.
std::vector<std::string> listProblems(const Component& list) {
    if (list.gameObject().GetComponent<YemoGameController>()) return {};
    return {list.gameObject().path() + ": " + list.type().name + " has no YemoGameController on its object: its pairs are not played"};
}

// Lines come grouped by kind, controllers first, not in scene order. A script beside a controller
// adds no line of its own, since controllerProblems has looked at its list.
std::vector<std::string> pairsSceneProblems(const GameObject& root) {
    std::vector<std::string> lines;
    auto add = [&lines](std::vector<std::string> more) { lines.insert(lines.end(), more.begin(), more.end()); };
    for (auto* c : root.GetComponentsInChildren<YemoGameController>(true)) add(controllerProblems(*c));
    for (auto* l : root.GetComponentsInChildren<YemoPairsImageText>(true)) add(listProblems(*l));
    for (auto* l : root.GetComponentsInChildren<YemoPairsTextText>(true)) add(listProblems(*l));
    return lines;
}

}  // namespace tiga
