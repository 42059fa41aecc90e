// Moodle XML: a <quiz> of <question>s, their texts mostly HTML.
#include <charconv>
#include <pugixml.hpp>

#include "authoring/import_parts.h"
#include "platform/diagnostic.h"
#include "platform/float_chars.h"
#include "platform/xml_document.h"

namespace tiga::importing {

namespace {

// Reads a Moodle quiz into SourceQuestion records, in file order. readMoodle first turns away
// empty, non-XML, malformed or wrongly rooted text with a one-line reason, then passes each
// question node to readQuestion; an empty return means success. Question types without a
// SourceType of their own are kept as Other, with a readable name from kTypes, and not dropped
// here.
struct TypeName {
    std::string_view type, what;
};
constexpr TypeName kTypes[] = {
    {"multichoice", "a multiple-choice question"}, {"truefalse", "a true/false question"},
    {"shortanswer", "a short-answer question"},    {"matching", "a matching question"},
    {"numerical", "a numerical question"},         {"essay", "an essay question"},
    {"description", "a description"},             {"multianswer", "an embedded-answers question"},
    {"calculated", "a calculated question"},       {"calculatedsimple", "a calculated question"},
    {"calculatedmulti", "a calculated question"},  {"ddwtos", "a drag-and-drop question"},
    {"gapselect", "a select-missing-words question"}, {"randomsamatch", "a random matching question"},
};

std::string whatOf(std::string_view type) {
    for (const TypeName& t : kTypes)
        if (t.type == type) return std::string(t.what);
    // An unlisted type is named by its own quoted word, so new or plugin types still get a usable
    // description.
    return withArticle("\"" + std::string(type) + "\" question");
}

// The default applies only when the attribute is absent. Any format other than the two named, such
// as "plain_text", means plain text even where the caller's default is HTML.
bool isHtml(pugi::xml_node holder, bool byDefault) {
    const pugi::xml_attribute format = holder.attribute("format");
    if (!format) return byDefault;
    const std::string_view value = format.value();
    return value == "html" || value == "moodle_auto_format";
}

// The raw text of a holder's <text> child: HTML, or plain.
std::string rawText(pugi::xml_node holder) {
    std::string raw;
    if (pugi::xml_node text = holder.child("text")) fullText(text, raw);
    return raw;
}

std::string textIn(pugi::xml_node holder, bool htmlByDefault) {
    const std::string raw = rawText(holder);
    return isHtml(holder, htmlByDefault) ? htmlToText(raw) : collapseSpaces(raw);
}

double fractionOf(pugi::xml_node answer) {
    const std::string_view value = trim(answer.attribute("fraction").value());
    // A missing or unreadable fraction counts as 0, which makes the answer a wrong one.
    return readDouble(value).value_or(0);
}

SourceQuestion readQuestion(pugi::xml_node node, std::string_view text) {
    SourceQuestion q;
    // The offset counts from the start of the parsed buffer, so text must be the very text that
    // was given to load_buffer; otherwise the line would be wrong.
    q.line = placeOfOffset(text, static_cast<size_t>(node.offset_debug())).line;
    const std::string type = node.attribute("type").value();
    q.what = whatOf(type);
    if (type == "multichoice") q.type = SourceType::MultipleChoice;
    else if (type == "truefalse") q.type = SourceType::TrueFalse;
    else if (type == "shortanswer") q.type = SourceType::ShortAnswer;
    else if (type == "matching") q.type = SourceType::Matching;
    else q.type = SourceType::Other;

    const pugi::xml_node questionText = node.child("questiontext");
    q.text = textIn(questionText, true);
    // The picture the question shows; its embedded bytes are never written anywhere.
    if (isHtml(questionText, true)) q.picture = firstImageSource(rawText(questionText));
    // Used when the HTML names no image: the first attached file's name is taken. A missing node
    // or attribute yields an empty string in pugixml, so no checks are needed along the chain.
    if (q.picture.empty()) q.picture = questionText.child("file").attribute("name").value();
    q.generalFeedback = textIn(node.child("generalfeedback"), true);

    for (pugi::xml_node answer : node.children("answer")) {
        SourceAnswer a;
        a.text = textIn(answer, false);
        // Any positive share counts as right: answers worth 50 and 100 are both right, while 0 and
        // -50 are wrong.
        a.right = fractionOf(answer) > 0;
        a.feedback = textIn(answer.child("feedback"), true);
        if (q.type == SourceType::TrueFalse) {
            const std::string lower = lowerAscii(a.text);
            // Spellings such as "TRUE" become "True", so later steps meet one form; any other text
            // is left as it was.
            if (lower == "true" || lower == "false") a.text = lower == "true" ? "True" : "False";
        }
        q.answers.push_back(std::move(a));
    }
    // The prompt defaults to HTML but its answer to plain text, as with ordinary answers above.
    for (pugi::xml_node sub : node.children("subquestion"))
        q.pairs.push_back({textIn(sub, true), textIn(sub.child("answer"), false)});
    return q;
}

std::string notXml(std::string_view text) {
    std::string error = "the file is not XML: a Moodle XML export starts with <?xml or <quiz>";
    // Braces are tested before tabs, so a file with both gets the gift hint.
    if (text.find('{') != std::string_view::npos) error += " (it has { }: import it as gift?)";
    else if (text.find('\t') != std::string_view::npos) error += " (it has tabs: import it as tsv?)";
    return error;
}

}  // namespace

std::string readMoodle(std::string_view text, std::vector<SourceQuestion>& out) {
    if (trim(text).empty()) return "the file is empty";
    // Trimming serves only this test. The parser gets the untrimmed text, so its offsets still
    // lead to the right lines of the file.
    if (!trim(text).starts_with('<')) return notXml(text);
    pugi::xml_document document;
    // The encoding is stated so that pugixml does not guess it from the first bytes.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        return "the file is not well-formed XML (line " +
               std::to_string(placeOfOffset(text, static_cast<size_t>(parsed.offset)).line) + ": " + parsed.description() + ")";
    const pugi::xml_node root = document.document_element();
    if (!root) return "the file holds no XML element: a Moodle XML export is a <quiz> of <question>s";
    if (std::string_view(root.name()) != "quiz")
        return "the XML file's root is <" + std::string(root.name()) + ">, not <quiz>: it is no Moodle XML export";
    // A quiz holding only categories passes this test and leaves out unchanged, with no error from
    // here.
    if (!root.child("question")) return "the <quiz> holds no <question>";
    for (pugi::xml_node node : root.children("question")) {
        // Categories only sort questions in the author's question bank.
        if (std::string_view(node.attribute("type").value()) == "category") continue;
        out.push_back(readQuestion(node, text));
    }
    return {};
}

}  // namespace tiga::importing
