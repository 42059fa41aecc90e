// Reading question documents: records at any depth, their parts by exact name, answers by position.
#include "quiz/question_document.h"

#include <charconv>
#include <climits>

#include "platform/diagnostic.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text_helpers.h"
#include "platform/text_limits.h"

namespace tiga {

namespace {

// Turns the text of a question document into a list of questions, gathering problems for the
// caller and warnings for the log. read parses the text, fills the questions in one pass or
// through readRecords, then cuts long texts and logs the warnings. readRecords hands each record
// to readRecord, which sends answers to readAnswers, numbers to readNumber and other parts to
// finishField. They share state: record_ is the number that messages quote, and text_ and path_
// are scratch strings that must be refilled before each use.
constexpr std::string_view kVideoWarning =
    "You have imported a question that contains a video while using a mobile platform. Vantor does not support "
    "videos on mobile platforms. The question is '";

std::string answerSlotWarning(int needed) {
    return "Some of the questions in the Xml file have more answers than the maximum number of Answer Objects you "
           "have in the game. Increase the number of Answer Objects to " +
           std::to_string(needed) + " to accomodate the extra answers. Read more about it in the documentation file.";
}

// The video warning quotes the question; a question of pages would make a line of pages.
constexpr size_t kQuotedVideoQuestion = 200;

// White space as XML has it: the numbers and flags of a document are read without it at either end.
constexpr std::string_view kXmlSpace = " \t\n\r";

// The type is checked as well because a processing instruction also has a name, and the parser
// keeps those as nodes.
bool named(XmlNode node, std::string_view name) { return node.type() == pugi::node_element && name == node.name(); }

// Documents name pictures under "Images/" and sounds under "Sounds/". The content folder keeps them
// in images/ and sounds/, which is looked at first; a folder spelt as documents spell it also serves.
template <class Lookup>
auto lookUp(std::string& path, std::string_view folder, std::string_view name, Lookup lookup) {
    path.assign(folder).append(name);
    auto found = lookup(path);
    if (!found) {
        // Turns the folder's first letter into a capital, "images/cat.png" into "Images/cat.png".
        // The sum only works for a folder that starts with a lower-case ASCII letter.
        path[0] = static_cast<char>(path[0] - 'a' + 'A');
        found = lookup(path);
    }
    return found;
}

}  // namespace

// Writes `out` only on success, so a caller's value survives a failed parse.
bool QuestionDocumentReader::parseWholeNumber(std::string_view text, int& out) {
    std::string_view s = trim(text, kXmlSpace);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The sign is taken off by hand because from_chars refuses a leading "+". It does accept "-",
    // so without this digit check "--5" would pass as 5.
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Anything left after the digits fails the parse, so "1.5" and "12a" are refused, as is a
    // number too large for long long.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    long long value = negative ? -magnitude : magnitude;
    // The range is tested after the sign is applied: 2147483648 is too large for an int, but
    // -2147483648 fits.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool QuestionDocumentReader::parseFlag(std::string_view text, bool& out) {
    std::string_view s = trim(text, kXmlSpace);
    auto is = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        // Setting bit 0x20 turns "T" (0x54) into "t" (0x74) and leaves small letters alone, so
        // each letter matches in either case, whatever the locale.
        for (size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) return out = true, true;
    if (is("false")) return out = false, true;
    return false;
}

// True only when every record was read without a fault. A text that is not well-formed returns
// before `questions` or `records` is touched, so the caller keeps what it had.
bool QuestionDocumentReader::read(std::string_view text, QuestionList& questions, XmlRecords& records) {
    auto document = std::make_shared<XmlDocument>();
    XmlParseError error;
    problems_.clear();
    warnings_.clear();
    pictures_.clear();
    sounds_.clear();
    recordsRead_ = 0;
    answerMark_ = 0;
    if (!document->parse(text, error)) {
        problems_.push_back({error.line, error.description});
        return false;
    }
    document_ = document.get();
    source_ = text;
    // The records share ownership of the document, which keeps their nodes valid after this call
    // returns.
    records.document = document;
    bool onePass = options_.onePass && !options_.keepGoing;
    // When the one pass gives up, readRecords starts again from the first record and its result is
    // the one that counts. With keepGoing set, the one pass is not tried.
    bool whole = (onePass && readInOnePass(questions, records)) || readRecords(questions, records);
    cutLongTexts(questions, records);
    // After the walk, which starts its notes afresh.
    if (std::optional<int> line = document->notUtf8Line()) {
        std::string message = "the text is not UTF-8 (line " + std::to_string(*line) +
                              " looks like Latin-1 or Windows-1252), so some letters show wrongly; save the file as UTF-8";
        warnAt(*line, message);
        if (options_.reportMissing) problems_.push_back({*line, message});
    }
    // The mark is a position counted from 0, so one is added to get a number of slots: with 4
    // slots and six answers the mark is 5 and the warning asks for 6.
    if (answerMark_ > 0 && options_.answerSlots >= 0) warn(answerSlotWarning(answerMark_ + 1));
    // Warnings wait until here because readRecords throws away those of an abandoned pass; logged
    // at once, they would appear twice.
    if (options_.log)
        for (std::string& w : warnings_) options_.log->Warning(std::move(w));
    warnings_.clear();
    // The view points into the caller's text, which need not outlive this call.
    source_ = {};
    return whole;
}

// Every reading keeps a question, its follow-up and its answers to the length any text may have; the
// screen could not lay out more, and a story pasted in by mistake would stall it.
void QuestionDocumentReader::cutLongTexts(QuestionList& questions, const XmlRecords& records) {
    if (!questions) return;
    // Questions and record nodes are paired by index, so the walk ends with the shorter of the
    // two.
    for (size_t r = 0; r < questions->size() && r < records.nodes.size(); ++r) {
        Question& question = (*questions)[r];
        record_ = static_cast<int>(r) + 1;
        cutLongText(records.nodes[r], "question", question.question);
        cutLongText(records.nodes[r], "follow-up", question.followup);
        // The size is tested here as well, so that the label "answer N" is built only for an
        // answer that may need cutting.
        for (size_t a = 0; a < question.answers.size(); ++a)
            if (question.answers[a].answer.size() > kLongestText)
                cutLongText(records.nodes[r], "answer " + std::to_string(a + 1), question.answers[a].answer);
    }
}

void QuestionDocumentReader::cutLongText(XmlNode record, std::string_view what, std::string& text) {
    if (text.size() <= kLongestText) return;
    // Counted before the cut, so the message can tell how long the text was rather than what is
    // left of it.
    size_t characters = characterCount(text);
    if (!cutToLength(text)) return;
    std::string message = "record " + std::to_string(record_) + "'s " + std::string(what) + " is " + tooLongMessage(characters);
    warnAt(lineOf(record), message);
    if (options_.reportMissing) note(record, message);
}

bool QuestionDocumentReader::readRecords(QuestionList& questions, XmlRecords& records) {
    records.nodes = elementsNamed(*document_, "record");
    // The caller's pointer is moved to a new list, sized for all records; other holders of the
    // earlier list keep that one. After a stop at a fault, the questions not reached stay in it
    // with default values.
    auto list = std::make_shared<std::vector<Question>>(records.nodes.size());
    questions = list;
    // Nothing of a walk given up on may count.
    answerMark_ = 0;
    warnings_.clear();
    problems_.clear();
    // These memos must be emptied along with the warnings: a name that leaves the content folder
    // is warned of when it is first resolved, so one left in here would lose its warning.
    pictures_.clear();
    sounds_.clear();
    recordsRead_ = 0;
    bool whole = true;
    for (size_t r = 0; r < records.nodes.size(); ++r) {
        record_ = static_cast<int>(r) + 1;
        if (!readRecord(records.nodes[r], (*list)[r])) {
            whole = false;
            if (!options_.keepGoing) break;
        }
        // A stop at a fault skips this count: a fault in record 3 leaves 2. With keepGoing, faulty
        // records are counted too.
        ++recordsRead_;
    }
    return whole;
}

// Fields are filled as they come, so a question keeps what was read before a fault. When a part
// occurs twice, the later one replaces the earlier.
bool QuestionDocumentReader::readRecord(XmlNode record, Question& question) {
    bool whole = true;
    for (XmlNode child = record.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "Answers") {
            if (!readAnswers(child, question)) whole = false;
        } else if (name == "Bonus" || name == "Time") {
            if (!readNumber(child, name == "Bonus" ? question.bonus : question.time)) whole = false;
        } else {
            text_.clear();
            fullText(child, text_);
            finishField(child, name, text_, question);
            continue;
        }
        if (!whole && !options_.keepGoing) return false;
    }
    return whole;
}

// A part of a record whose whole content is its text, read to its end.
void QuestionDocumentReader::finishField(XmlNode element, std::string_view name, const std::string& content, Question& question) {
    if (name == "Question") {
        question.question = content;
    } else if (name == "Followup") {
        question.followup = content;
    } else if (name == "Audio") {
        question.audio = sound(element, content);
    } else if (name == "Image") {
        question.image = picture(element, content);
    } else if (name == "Video" && !content.empty()) {
        warn(std::string(kVideoWarning) + std::string(withinLength(question.question, kQuotedVideoQuestion)) + "'");
        if (options_.reportMissing) note(element, "record " + std::to_string(record_) + " has a video, and videos are never shown");
    }
}

bool QuestionDocumentReader::readNumber(XmlNode element, float& out) {
    // Needed because fullText appends: digits left from the previous field would run into this
    // number.
    text_.clear();
    fullText(element, text_);
    int value = 0;
    if (parseWholeNumber(text_, value)) {
        out = static_cast<float>(value);
        return true;
    }
    fault(element, "\"" + std::string(element.name()) + "\" of record " + std::to_string(record_) +
                       ": expected a whole number, found " + quotedForMessage(text_));
    return false;
}

bool QuestionDocumentReader::readAnswers(XmlNode list, Question& question) {
    // Every child node counts, not only answers, because an answer's index is its place among the
    // children. A comment between two answers thus takes up a place and leaves a blank Answer
    // there.
    size_t count = 0;
    for (XmlNode child = list.first_child(); child; child = child.next_sibling()) ++count;
    question.answers.assign(count, Answer{});
    bool whole = true;
    int position = 0;
    for (XmlNode child = list.first_child(); child; child = child.next_sibling(), ++position) {
        if (!named(child, "Answer")) continue;
        if (!readAnswer(child, question.answers[static_cast<size_t>(position)], position)) {
            whole = false;
            if (!options_.keepGoing) return false;
        }
        markAnswerSlot(position);
    }
    return whole;
}

void QuestionDocumentReader::markAnswerSlot(int position) {
    // Keeps the highest position beyond the slots over the whole document, for the single warning
    // in read. A negative answerSlots turns the check off.
    if (options_.answerSlots >= 0 && position >= options_.answerSlots && position > answerMark_) answerMark_ = position;
}

bool QuestionDocumentReader::readAnswer(XmlNode element, Answer& answer, int position) {
    // Relies on readAnswers having just reset the answer, since the text is appended to what is
    // there.
    fullText(element, answer.answer);
    return readAttributes(element, answer, position);
}

// The first attribute says right or wrong, the second names its sound; their names are free.
bool QuestionDocumentReader::readAttributes(XmlNode element, Answer& answer, int position) {
    auto which = [&] { return "\"Answer\" " + std::to_string(position + 1) + " of record " + std::to_string(record_); };
    pugi::xml_attribute flag = element.first_attribute();
    pugi::xml_attribute clip = flag ? flag.next_attribute() : pugi::xml_attribute();
    // A missing first attribute leaves `clip` empty too, so this one test covers none and one. The
    // second may hold an empty string, which names no sound; attributes after it are ignored.
    if (!clip) {
        fault(element, which() + ": expected two attributes (right or wrong, then a sound), found " +
                           (flag ? "one" : "none"));
        return false;
    }
    if (!parseFlag(flag.value(), answer.isCorrect)) {
        fault(element, which() + ": expected True or False in its first attribute, found " + quotedForMessage(flag.value()));
        return false;
    }
    answer.audio = sound(element, clip.value());
    return true;
}

// A name resolved once per read, found or not (checking resolves every place, to report each).
template <class Ref, class Lookup>
Ref QuestionDocumentReader::resolve(Resolved<Ref>& memo, XmlNode where, std::string_view name, const Kind& kind, Lookup lookup) {
    if (auto it = memo.find(name); it != memo.end()) return it->second;
    Ref found;
    // Without resources nothing is looked up, and names that leave the content folder are not
    // warned of either.
    if (options_.resources && insideContent(where, kind.what, name)) {
        found = lookUp(path_, kind.folder, name, lookup);
        if (!found && options_.reportMissing)
            note(where, "no " + std::string(kind.what) + " \"" + std::string(name) + "\" in " + std::string(kind.folder));
    }
    if (!options_.reportMissing) memo.emplace(name, found);
    return found;
}

SpriteRef QuestionDocumentReader::picture(XmlNode where, std::string_view name) {
    // The lookup may use the resources pointer unchecked because resolve calls it only after
    // testing that pointer.
    return resolve(pictures_, where, name, {"picture", "images/"}, [this](std::string_view p) { return options_.resources->sprite(p); });
}

AudioClipRef QuestionDocumentReader::sound(XmlNode where, std::string_view name) {
    return resolve(sounds_, where, name, {"sound", "sounds/"}, [this](std::string_view p) { return options_.resources->audio(p); });
}

// An empty name names nothing, quietly; one that would climb out of the content folder is warned of.
bool QuestionDocumentReader::insideContent(XmlNode where, std::string_view kind, std::string_view name) {
    if (name.empty()) return false;
    if (Resources::isInside(name)) return true;
    std::string message = "the " + std::string(kind) + " name \"" + std::string(name) +
                          "\" would leave the content folder; it names nothing";
    warnAt(lineOf(where), message);
    if (options_.reportMissing) note(where, message);
    return false;
}

void QuestionDocumentReader::warnAt(int line, const std::string& message) {
    // A document without a name gets its line number written into the message; otherwise
    // formatDiagnostic receives the name and the line.
    if (options_.name.empty())
        warn("question document, line " + std::to_string(line) + ": " + message);
    else
        warn(formatDiagnostic(options_.name, {line, 0}, Severity::Warning, message));
}

// For what makes reading fail: the caller returns false after this, and that result travels up to
// read.
void QuestionDocumentReader::fault(XmlNode where, std::string message) {
    problems_.push_back({lineOf(where), std::move(message)});
}

// Stored like a fault, but the reading still counts as whole. With reportMissing set, problems can
// therefore be present although read returned true.
void QuestionDocumentReader::note(XmlNode where, std::string message) {
    problems_.push_back({lineOf(where), std::move(message)});
}

}  // namespace tiga
