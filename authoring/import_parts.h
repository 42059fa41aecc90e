// The importers' shared parts: what a file held, what is written, and the text helpers they all use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/import.h"
#include "platform/text_helpers.h"

namespace tiga::importing {

// --- What the author's file held, before it is chosen for a kind (GIFT and Moodle XML read into this).

enum class SourceType { MultipleChoice, TrueFalse, ShortAnswer, Numerical, Matching, Essay, Description, Other };

struct SourceAnswer {
    std::string text;
    bool right = false;
    std::string feedback;
};

struct SourcePair {
    std::string first, second;
};

struct SourceQuestion {
    int line = 0;
    SourceType type = SourceType::Other;
    std::string what;      // as messages name it: "a matching question", "a description"
    std::string text;
    std::vector<SourceAnswer> answers;
    std::vector<SourcePair> pairs;
    std::string generalFeedback;
    std::string picture;   // a picture's name as the file gives it ("cat.png"); empty: none
    std::string problem;   // non-empty: the question cannot be read as written, and is left out
};

// --- What is written.

// The quiz's shipped levels have four answer slots (docs/question-documents.md).
inline constexpr size_t kShownAnswers = 4;

struct QuizItem {
    struct Choice {
        std::string text;
        bool right = false;
    };
    std::string question, followup, image;  // image: its path under images/ without extension, or empty
    int bonus = 0, time = 0;
    std::vector<Choice> answers;
};

struct WordItem {
    std::string word;
    std::optional<std::string> textHint;
    std::string imageHint;  // "images/pictures/cat", or empty
};

struct PairItem {
    std::string first, second;
};

struct Items {
    std::vector<QuizItem> quiz;
    std::vector<WordItem> words;
    std::vector<PairItem> pairs;
    int count(ImportKind kind) const;
};

// Notes as they come, and how many of the file's items were left out.
struct Report {
    std::vector<ImportNote> notes;
    int leftOut = 0;
    // One line each, whatever the author's text quoted in it holds.
    void note(int line, std::string text) {
        for (char& c : text)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        notes.push_back({line, std::move(text)});
    }
    void leaveOut(int line, std::string why) {
        note(line, std::move(why) + ": left out");
        ++leftOut;
    }
};

// Pictures named by a file, found in the content folder's images/ at any depth.
class PictureFinder {
public:
    explicit PictureFinder(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
    // The picture's path under images/ without extension ("pictures/cat"), or empty with a note that
    // `owner` ("the question") keeps no picture.
    std::string find(std::string_view name, int line, std::string_view owner, Report& report);
    // Pictures named while there was no content folder to look them up in.
    int notLookedUp() const { return notLookedUp_; }

private:
    void index();

    std::filesystem::path contentDir_;
    bool indexed_ = false;
    std::vector<std::string> paths_;  // under images/, '/'-separated, without extension, sorted
    int notLookedUp_ = 0;
};

// --- The formats.

// Each returns an error for the author when the text is no file of its format, or holds nothing.
std::string readGift(std::string_view text, std::vector<SourceQuestion>& out);
std::string readMoodle(std::string_view text, std::vector<SourceQuestion>& out);
std::string readTsv(std::string_view text, ImportKind kind, const ImportOptions& options, PictureFinder& pictures,
                    Items& items, Report& report);

// The questions that fit `kind`, with a note for each that does not.
void chooseItems(const std::vector<SourceQuestion>& questions, ImportKind kind, const ImportOptions& options,
                 PictureFinder& pictures, Items& items, Report& report);

std::string writeQuestionDocument(const std::vector<QuizItem>& items);
std::string writeWordList(const std::vector<WordItem>& items);
std::string writePairList(const std::vector<PairItem>& items);

// --- Text.

// Why the bytes are not UTF-8 text the importers can read, or empty. UTF-16 is said only with its
// byte-order mark or as the zero bytes of its Latin letters; another NUL byte is said by its line.
std::string encodingProblem(std::string_view text);
// "16777217 bytes, 1 byte over the limit of 16 MiB (16777216 bytes)", of a size over kImportLimit.
std::string sizeOverLimit(std::uintmax_t bytes);
std::string_view withoutBom(std::string_view text);
// Runs of white space as one space, none at the ends; line breaks too unless `keepBreaks`. Control
// characters are dropped.
std::string collapseSpaces(std::string_view text, bool keepBreaks = false);
// HTML as the text it shows: tags gone, entities decoded, breaks and paragraphs as spaces, spaces collapsed.
std::string htmlToText(std::string_view html);
// The src of the first <img> of some HTML, %-escapes decoded; empty when there is none.
std::string firstImageSource(std::string_view html);
// Valid UTF-8 without control characters but line breaks and tabs, as the written files want it.
std::string cleanText(std::string_view text);
std::string lowerAscii(std::string_view text);
// Whether the text starts as an XML document does.
bool looksLikeXml(std::string_view text);
// "a matching", "an essay"
std::string withArticle(std::string_view name);

}  // namespace tiga::importing
