// Writing a new level: the source read and imported, the question document and the scene file written.
#include "app/new_command.h"

#include <cctype>
#include <optional>
#include <ostream>

#include "authoring/import.h"
#include "authoring/new_level.h"
#include "platform/atomic_file.h"
#include "platform/diagnostic.h"
#include "quiz/question_document.h"

namespace tiga {

namespace {

namespace fs = std::filesystem;

// Turns the words after "new" into a level on disk, in a fixed order: arguments parsed, target
// paths checked to be free, source loaded, files written. A quiz carries its content as document
// text in a file of its own, while the other games carry a JSON list that goes into the level
// passed to levelFileText. Helpers print a failure to `err` where they meet it and return false,
// which runNew turns into exit code 1. Parsing prints nothing: it leaves its message in `error`,
// and that gives exit code 2.
struct NewArgs {
    LevelGame game = LevelGame::Quiz;
    std::string name, title, error;
    fs::path from;
    fs::path contentDir = TIGA_CONTENT_DIR;
};

// The first fault found stays in `error`, and the other fields may then be half filled, so a
// caller must look at `error` before using them.
NewArgs parseNewArgs(const std::vector<std::string>& args) {
    NewArgs parsed;
    if (args.size() < 2 || args[1].starts_with("-")) {
        parsed.error = "new needs a game (quiz, pairs or words) and a name";
        return parsed;
    }
    auto game = levelGameNamed(args[0]);
    if (!game) parsed.error = "new makes a level of quiz, pairs or words, not \"" + args[0] + "\"";
    else parsed.game = *game;
    parsed.name = args[1];
    // Options come in pairs after the game and the name, hence the start at 2 and the step of 2:
    // in `quiz Fruit --title Hello` the option is at index 2 and its value at 3. An option given
    // twice keeps its last value.
    for (size_t i = 2; i < args.size() && parsed.error.empty(); i += 2) {
        const std::string& option = args[i];
        // A last word with no partner is either an option lacking its value or a stray word; the
        // leading dash decides which message fits.
        if (i + 1 == args.size()) {
            parsed.error = option.starts_with("-") ? option + " needs a value" : "unknown argument \"" + option + "\"";
        } else if (option == "--from") {
            parsed.from = args[i + 1];
        } else if (option == "--title") {
            parsed.title = args[i + 1];
        } else if (option == "--content") {
            parsed.contentDir = args[i + 1];
        } else {
            parsed.error = "unknown argument \"" + option + "\"";
        }
    }
    // Checked last, so a faulty option is reported ahead of a bad name. The name becomes part of
    // the file paths in runNew and must pass here first.
    if (parsed.error.empty()) parsed.error = levelNameProblem(parsed.name);
    return parsed;
}

ImportKind kindOf(LevelGame game) {
    return game == LevelGame::Pairs ? ImportKind::Pairs : game == LevelGame::Words ? ImportKind::Words : ImportKind::Quiz;
}

// Which importer reads an author's file, told by its name and its bytes; none for Tiga's own files (a
// question document, or a list as `tiga import` writes it).
std::optional<ImportFormat> importerOf(const fs::path& file, const std::string& text) {
    std::string extension = file.extension().string();
    // The cast to unsigned char matters for file names outside ASCII: std::tolower is undefined
    // for a negative char.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".gift") return ImportFormat::Gift;
    if (extension == ".tsv" || extension == ".tab") return ImportFormat::Tsv;
    // Both kinds of XML share the extension, so the content decides: "<record" anywhere in the
    // text marks a question document, and anything else is taken as Moodle XML.
    if (extension == ".xml") return text.find("<record") != std::string::npos ? std::nullopt : std::optional(ImportFormat::Moodle);
    if (extension == ".json") return std::nullopt;
    // One tab anywhere is enough for TSV, so a .txt holding "cat<TAB>chat" is read as a table and
    // one without tabs as GIFT.
    return text.find('\t') != std::string::npos ? ImportFormat::Tsv : ImportFormat::Gift;  // .txt and the rest
}

// The level's content from `--from`: the question document's text for a quiz, the list for the others.
struct LevelSource {
    std::string document;
    // The ordered kind of JSON keeps each entry's keys in the order they were read. It stays null
    // when there is no `--from`.
    nlohmann::ordered_json list;
    int items = 0;
};

// A question document is read as the level will read it, so that its faults are said now, with their lines.
bool takeOwnDocument(const std::string& name, const std::string& text, LevelSource& source, std::ostream& err) {
    QuestionDocumentReader reader(QuestionDocumentReader::Options{});
    QuestionList questions;
    XmlRecords records;
    if (!reader.read(text, questions, records)) {
        for (const DocumentProblem& p : reader.problems()) err << formatDiagnostic(name, {p.line, 0}, Severity::Error, p.message) << '\n';
        return false;
    }
    // The author's text is kept as it stands; the parsed questions serve only for the check and
    // the count.
    source.document = text;
    source.items = questions ? static_cast<int>(questions->size()) : 0;
    return true;
}

bool takeOwnList(LevelGame game, const std::string& text, LevelSource& source, std::string& error) {
    // The flags turn exceptions off and let comments through. Text that is not JSON comes back as
    // a discarded value, which is no array, so it gets the same message as a wrong or empty list.
    auto list = nlohmann::ordered_json::parse(text, nullptr, false, true);
    if (!list.is_array() || list.empty()) {
        error = "expected a list as `tiga import --as " + std::string(game == LevelGame::Pairs ? "pairs" : "words") +
                "` writes it (a JSON list of entries), found none";
        return false;
    }
    source.list = std::move(list);
    // Counted from source.list, because `list` has just been moved from.
    source.items = static_cast<int>(source.list.size());
    return true;
}

bool loadSource(const NewArgs& args, LevelSource& source, std::ostream& err) {
    std::string text, error;
    std::string name = args.from.string();
    if (auto problem = readImportFile(args.from, text)) {
        err << formatDiagnostic(name, {}, Severity::Error, *problem) << '\n';
        return false;
    }
    std::optional<ImportFormat> importer = importerOf(args.from, text);
    // With no importer the game decides how the file is read: a .json file is tried as a question
    // document for a quiz and as a list for pairs or words. XML records given for pairs therefore
    // end in takeOwnList, which refuses them.
    if (!importer && args.game == LevelGame::Quiz) return takeOwnDocument(name, text, source, err);
    if (!importer) {
        if (takeOwnList(args.game, text, source, error)) return true;
        err << formatDiagnostic(name, {}, Severity::Error, error) << '\n';
        return false;
    }
    ImportOptions options;
    options.contentDir = args.contentDir;
    ImportResult imported = importText(*importer, kindOf(args.game), text, options);
    // Notes are printed before the error is tested, so the warnings are seen even when the import
    // fails.
    for (const ImportNote& note : imported.notes) err << formatDiagnostic(name, {note.line, 0}, Severity::Warning, note.text) << '\n';
    if (!imported.error.empty()) {
        err << formatDiagnostic(name, {}, Severity::Error, imported.error) << '\n';
        return false;
    }
    source.items = imported.items;
    if (args.game == LevelGame::Quiz) source.document = std::move(imported.output);
    else source.list = nlohmann::ordered_json::parse(imported.output);
    return true;
}

// A file there already may be an author's work: it is never written over. A link counts as there, even
// one to nothing, which a write would follow out of the content folder.
bool isFree(const fs::path& contentDir, const std::string& rel, std::ostream& err) {
    std::error_code ec;
    // Only a definite "not found" counts as free. A status that cannot be read, for instance for
    // lack of permission, does not throw and is treated as taken.
    if (fs::symlink_status(contentDir / rel, ec).type() == fs::file_type::not_found) return true;
    err << formatDiagnostic(rel, {}, Severity::Error, "is there already: choose another name, or remove the file first") << '\n';
    return false;
}

bool writeNew(const fs::path& contentDir, const std::string& rel, const std::string& text, std::ostream& err) {
    fs::path file = contentDir / rel;
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the write below fails and
    // supplies the message.
    fs::create_directories(file.parent_path(), ec);
    std::string error;
    if (!replaceFileAtomically(file, text, error)) {
        err << formatDiagnostic(rel, {}, Severity::Error, "could not be written: " + error) << '\n';
        return false;
    }
    return true;
}

}  // namespace

std::string newUsage() {
    return "  tiga new quiz|pairs|words NAME [--from FILE] [--title TEXT] [--content DIR]\n"
           "                               write scenes/NAME.json, a level extending the game's base, filled\n"
           "                               from FILE (GIFT, Moodle XML, TSV, a question document or a list\n"
           "                               from `tiga import`); a quiz's questions go to questions/NAME.xml\n";
}

int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    NewArgs parsed = parseNewArgs(args);
    if (!parsed.error.empty()) {
        err << "tiga: " << parsed.error << "\nusage:\n" << newUsage();
        return 2;
    }
    std::string scene = "scenes/" + parsed.name + ".json";
    // An empty path stands for "no question document" in the rest of this function.
    std::string document = parsed.game == LevelGame::Quiz ? "questions/" + parsed.name + ".xml" : "";
    if (!isFree(parsed.contentDir, scene, err) || (!document.empty() && !isFree(parsed.contentDir, document, err))) return 1;
    LevelSource source;
    if (!parsed.from.empty() && !loadSource(parsed, source, err)) return 1;
    NewLevel level{parsed.game, parsed.name, parsed.title, document, source.list};
    if (!document.empty()) {
        // Without `--from` the document is still empty here, and the example takes its place.
        if (source.document.empty()) source.document = exampleQuestionDocument();
        // The document goes first: if it cannot be written, no scene is left pointing at missing
        // questions.
        if (!writeNew(parsed.contentDir, level.questionDocument, source.document, err)) return 1;
    }
    if (!writeNew(parsed.contentDir, scene, levelFileText(level), err)) return 1;
    out << "wrote " << scene;
    if (!level.questionDocument.empty()) out << " and " << level.questionDocument;
    out << (parsed.from.empty() ? " with examples to replace" : ", " + countedItems(kindOf(parsed.game), source.items) + " from " + parsed.from.string()) << '\n'
        << "play it: tiga --scene " << parsed.name << "\ncheck it: tiga check\n";
    return 0;
}

}  // namespace tiga
