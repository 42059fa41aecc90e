// Question documents: an XML text of "record" elements turned into questions and answers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml_document.h"
#include "quiz/question.h"

namespace tiga {

class Log;
class Resources;

// The "record" elements of the document last loaded, with the document that holds them.
struct XmlRecords {
    std::shared_ptr<const XmlDocument> document;
    std::vector<XmlNode> nodes;
};

struct DocumentProblem {
    int line = 0;
    std::string message;
    std::string text() const { return "line " + std::to_string(line) + ": " + message; }
};

class QuestionDocumentReader {
public:
    struct Options {
        Resources* resources = nullptr;  // none: no picture or sound is looked up
        Log* log = nullptr;              // the video and answer-slot warnings, names that leave the content folder
        int answerSlots = -1;            // answer slots on screen; below 0 there is no answer-slot warning
        bool keepGoing = false;          // past a fault, to report every one (checking content)
        bool reportMissing = false;      // a picture or sound that names nothing is a problem too
        bool onePass = true;             // false: the plain reading only, to compare the two
        std::string_view name = {};      // the document's file or address, for its warnings; empty: none known
    };
    explicit QuestionDocumentReader(Options options) : options_(options) {}

    // Replaces `questions` by a new list as soon as the text has parsed, then fills it record by
    // record; on a fault the list stays as far as it got. False when the document failed to load.
    bool read(std::string_view text, QuestionList& questions, XmlRecords& records);
    // The fault that ended the load (or, with keepGoing, every fault), in document order.
    const std::vector<DocumentProblem>& problems() const { return problems_; }
    // Records read to their end by the last read().
    int recordsRead() const { return recordsRead_; }

    // A signed 32-bit whole number, white space around allowed.
    static bool parseWholeNumber(std::string_view text, int& out);
    // "True" or "False" in any letter case, white space around allowed.
    static bool parseFlag(std::string_view text, bool& out);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class Ref>
    using Resolved = std::unordered_map<std::string, Ref, NameHash, std::equal_to<>>;

    class OnePass;
    // The loader's rules record after record, as they are written.
    bool readRecords(QuestionList& questions, XmlRecords& records);
    // The same rules in one walk of the document, several times faster. False, with nothing changed,
    // when the document holds a fault or a record inside a record: then readRecords() tells.
    bool readInOnePass(QuestionList& questions, XmlRecords& records);

    void cutLongTexts(QuestionList& questions, const XmlRecords& records);
    void cutLongText(XmlNode record, std::string_view what, std::string& text);
    bool readRecord(XmlNode record, Question& question);
    bool readAnswers(XmlNode list, Question& question);
    bool readAnswer(XmlNode element, Answer& answer, int position);
    bool readAttributes(XmlNode element, Answer& answer, int position);
    void markAnswerSlot(int position);
    void finishField(XmlNode element, std::string_view name, const std::string& content, Question& question);
    bool readNumber(XmlNode element, float& out);
    struct Kind {
        std::string_view what, folder;
    };
    template <class Ref, class Lookup>
    Ref resolve(Resolved<Ref>& memo, XmlNode where, std::string_view name, const Kind& kind, Lookup lookup);
    SpriteRef picture(XmlNode where, std::string_view name);
    AudioClipRef sound(XmlNode where, std::string_view name);
    bool insideContent(XmlNode where, std::string_view kind, std::string_view name);
    // A fault makes the load fail; a note (checking content only) does not.
    void fault(XmlNode where, std::string message);
    void note(XmlNode where, std::string message);
    void warn(std::string message) { warnings_.push_back(std::move(message)); }
    // A warning about a line: "NAME:LINE: warning: ..." when the document's name is known.
    void warnAt(int line, const std::string& message);
    int lineOf(XmlNode node) const { return lineAt(source_, node.offset_debug()); }

    Options options_;
    // Names resolved during this read, found or not: documents name the same few resources again and again.
    Resolved<SpriteRef> pictures_;
    Resolved<AudioClipRef> sounds_;
    const XmlDocument* document_ = nullptr;
    std::string_view source_;            // the text being read, for the lines of messages
    std::vector<std::string> warnings_;  // logged when the read ends: a walk given up on says nothing
    std::vector<DocumentProblem> problems_;
    int answerMark_ = 0;
    int record_ = 0;  // the record being read, from 1, for messages
    int recordsRead_ = 0;
    std::string text_, path_;  // scratch, reused record after record
};

}  // namespace tiga
