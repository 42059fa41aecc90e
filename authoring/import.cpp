// importText: the checks every file goes through, its format's reader, and the file written for its kind.
#include "authoring/import.h"

#include "authoring/import_parts.h"

namespace tiga {

namespace {

using namespace importing;

// Turns an author's text into one of the game's content files: size and encoding checks, the
// format's reader, the choice of items, then the writer for the kind. The Gift and Moodle readers
// fill a common list of questions from which chooseItems picks what suits the kind, while Tsv
// reads straight into items and skips that step. A non-empty result.error ends the work, and
// output is then empty.
std::string nothingFound(ImportFormat format, ImportKind kind) {
    const bool questions = format != ImportFormat::Tsv;
    switch (kind) {
        case ImportKind::Quiz: return questions ? "no multiple-choice or true/false question found" : "no question found";
        case ImportKind::Words: return questions ? "no short-answer question found: words come from those" : "no word found";
        case ImportKind::Pairs: return questions ? "no matching question found: pairs come from those" : "no pair found";
    }
    return {};
}

std::string writtenTooLarge(ImportKind kind, int items, std::uintmax_t bytes) {
    const char* what = kind == ImportKind::Quiz ? "the question document" : kind == ImportKind::Words ? "the word list" : "the pair list";
    return std::string(what) + " of " + countedItems(kind, items) + " would be " + sizeOverLimit(bytes) +
           ", more than the game reads; split the file and import each part";
}

}  // namespace

ImportResult importText(ImportFormat format, ImportKind kind, std::string_view text, const ImportOptions& options) {
    ImportResult result;
    // A text of exactly kImportLimit bytes still passes.
    if (text.size() > kImportLimit) {
        result.error = importTooLarge(text.size());
        return result;
    }
    if (result.error = encodingProblem(text); !result.error.empty()) return result;
    text = withoutBom(text);

    // Both routes share this finder, so the pictures it did not look up can be summed up in one
    // note after reading.
    PictureFinder pictures(options.contentDir);
    Items items;
    Report report;
    std::vector<SourceQuestion> questions;
    switch (format) {
        case ImportFormat::Gift: result.error = readGift(text, questions); break;
        case ImportFormat::Moodle: result.error = readMoodle(text, questions); break;
        case ImportFormat::Tsv: result.error = readTsv(text, kind, options, pictures, items, report); break;
    }
    if (result.error.empty() && format != ImportFormat::Tsv) chooseItems(questions, kind, options, pictures, items, report);
    if (pictures.notLookedUp() > 0)
        report.note(0, std::to_string(pictures.notLookedUp()) + (pictures.notLookedUp() == 1 ? " picture is" : " pictures are") +
                           " left out: no content folder was given to look them up in");

    // Notes and the left-out count are handed over before the error test, so a failed import still
    // tells the author what was skipped.
    result.notes = std::move(report.notes);
    result.leftOut = report.leftOut;
    if (!result.error.empty()) return result;
    result.items = items.count(kind);
    if (result.items == 0) {
        result.error = nothingFound(format, kind);
        // This tells a file with nothing suitable from one whose items were all rejected, where
        // the notes hold the reasons.
        if (result.leftOut > 0)
            result.error += " (" + std::to_string(result.leftOut) + " left out: see the warnings)";
        return result;
    }
    switch (kind) {
        case ImportKind::Quiz: result.output = writeQuestionDocument(items.quiz); break;
        case ImportKind::Words: result.output = writeWordList(items.words); break;
        case ImportKind::Pairs: result.output = writePairList(items.pairs); break;
    }
    // A small file of many short questions writes far more than it reads: past the limit the game would
    // refuse the document whole, so nothing of it is written.
    if (result.output.size() > kImportLimit) {
        // The message needs the item count and the output size, so it must be built before both
        // are reset.
        result.error = writtenTooLarge(kind, result.items, result.output.size());
        result.output.clear();
        result.items = 0;
    }
    return result;
}

}  // namespace tiga
