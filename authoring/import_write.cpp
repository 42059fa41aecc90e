// The written files: a question document for the quiz, JSON lists for the word and pairs games.
#include <nlohmann/json.hpp>

#include "authoring/import_parts.h"

namespace tiga::importing {

namespace {

// Escapes in one pass over the cleaned text, so an ampersand it has just written is not escaped
// again: the cleaned text "a < b & c" becomes "a &lt; b &amp; c". Quotes pass through unchanged,
// which suits text between tags but not an attribute value.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : cleanText(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

// Only the text is escaped; the tag name goes in as it is, so it must be a valid XML name. The
// callers here pass literals.
void element(std::string& out, std::string_view indent, std::string_view name, std::string_view text) {
    out += indent;
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

std::string pretty(const nlohmann::ordered_json& list) {
    // Text is cleaned before it gets here; `replace` only keeps a stray byte from ever throwing.
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

// Counts the one list that belongs to the kind. The return after the switch covers a value outside
// the enum.
int Items::count(ImportKind kind) const {
    switch (kind) {
        case ImportKind::Quiz: return static_cast<int>(quiz.size());
        case ImportKind::Words: return static_cast<int>(words.size());
        case ImportKind::Pairs: return static_cast<int>(pairs.size());
    }
    return 0;
}

std::string writeQuestionDocument(const std::vector<QuizItem>& items) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Made by tiga import (docs/importing.md); one record per question (docs/question-documents.md). -->\n"
        "<quiz>\n";
    for (const QuizItem& item : items) {
        out += "  <record>\n";
        element(out, "    ", "Question", item.question);
        // Followup and Image are left out when empty, so a record has no blank elements for them.
        if (!item.followup.empty()) element(out, "    ", "Followup", item.followup);
        if (!item.image.empty()) element(out, "    ", "Image", item.image);
        // Every imported question is read aloud, and its right answers too, as the shipped levels are.
        element(out, "    ", "Audio", "voice");
        element(out, "    ", "Bonus", std::to_string(item.bonus));
        element(out, "    ", "Time", std::to_string(item.time));
        out += "    <Answers>\n";
        for (const QuizItem::Choice& answer : item.answers) {
            // Written by hand rather than through element(), because the tag carries attributes.
            // These are fixed literals; only the answer's text needs escaping.
            out += answer.right ? "      <Answer correct='True' sound='voice'>" : "      <Answer correct='False' sound=''>";
            appendEscaped(out, answer.text);
            out += "</Answer>\n";
        }
        out += "    </Answers>\n";
        out += "  </record>\n";
    }
    out += "</quiz>\n";
    return out;
}

std::string writeWordList(const std::vector<WordItem>& items) {
    // Made an array explicitly: a default Json value is null, and an empty list would then be
    // written as "null" instead of "[]".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WordItem& item : items) {
        nlohmann::ordered_json entry;
        entry["word"] = cleanText(item.word);
        // The two hints differ when empty: a text hint that is set but empty is still written as
        // "", while an empty image hint leaves its key out.
        if (item.textHint) entry["textHint"] = cleanText(*item.textHint);
        if (!item.imageHint.empty()) entry["imageHint"] = item.imageHint;
        list.push_back(std::move(entry));
    }
    return pretty(list);
}

std::string writePairList(const std::vector<PairItem>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PairItem& item : items) {
        nlohmann::ordered_json entry;
        // ordered_json keeps the order of insertion, so firstText stands before secondText in the
        // file.
        entry["firstText"] = cleanText(item.first);
        entry["secondText"] = cleanText(item.second);
        list.push_back(std::move(entry));
    }
    return pretty(list);
}

}  // namespace tiga::importing
