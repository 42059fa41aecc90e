// `tiga import`: reading the arguments and the file, writing the result, telling the author what was left out.
#include "app/import_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include "authoring/import.h"
#include "platform/atomic_file.h"
#include "platform/diagnostic.h"

namespace tiga {

namespace {

namespace fs = std::filesystem;

// Carries one import from the arguments to the written document. parseImportLine fills an
// ImportLine and leaves any complaint in its error; runImport then reads the file, has importText
// convert it, and prints the notes before it looks at the outcome. Unusable arguments return 2
// before a file is read; a failure to read, convert or write returns 1. Notes, failures and the
// summary go to err, so a document piped from standard output has nothing mixed into it.
struct ImportLine {
    ImportFormat format = ImportFormat::Gift;
    ImportKind kind = ImportKind::Quiz;
    std::string file;
    std::string output;  // empty: standard output
    ImportOptions options;
    bool help = false;
    std::string error;
};

// Both bounds count as inside. "90s" is refused because from_chars stops at the s, before the
// text's end, and a number too big for an int sets ec.
std::optional<int> wholeNumber(const std::string& text, int least, int most) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// Returns whether the name is an option of import, not whether its value was good: a bad value
// still gives true and sets line.error, which ends the caller's loop.
bool takeOption(ImportLine& line, const std::string& name, const std::string& value) {
    if (name == "--as") {
        if (value == "quiz") line.kind = ImportKind::Quiz;
        else if (value == "words") line.kind = ImportKind::Words;
        else if (value == "pairs") line.kind = ImportKind::Pairs;
        else line.error = "--as takes quiz, words or pairs, not \"" + value + "\"";
    } else if (name == "-o") {
        line.output = value;
        if (value.empty()) line.error = "-o needs a file name";
    } else if (name == "--bonus") {
        auto n = wholeNumber(value, 0, 1'000'000);
        if (!n) line.error = "--bonus takes a whole number from 0 to 1000000, not \"" + value + "\"";
        else line.options.bonus = *n;
    } else if (name == "--time") {
        auto n = wholeNumber(value, 1, 3600);
        if (!n) line.error = "--time takes a whole number of seconds from 1 to 3600, not \"" + value + "\"";
        else line.options.time = *n;
    } else if (name == "--content") {
        line.options.contentDir = value;
    } else {
        return false;
    }
    return true;
}

ImportLine parseImportLine(const std::vector<std::string>& args) {
    ImportLine line;
    line.options.contentDir = TIGA_CONTENT_DIR;
    // Looked for ahead of everything else, so help wins over a missing format or a bad option,
    // even where it stands as a value, as in "-o --help".
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
    if (args.empty()) {
        line.error = "import needs a format (gift, moodle or tsv) and a file";
        return line;
    }
    if (args[0] == "gift") line.format = ImportFormat::Gift;
    else if (args[0] == "moodle") line.format = ImportFormat::Moodle;
    else if (args[0] == "tsv") line.format = ImportFormat::Tsv;
    else {
        line.error = "import reads gift, moodle or tsv, not \"" + args[0] + "\"";
        return line;
    }
    for (size_t i = 1; i < args.size() && line.error.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is not an option and can be the file name.
        const bool option = arg.size() > 1 && arg[0] == '-';
        if (!option && line.file.empty()) {
            line.file = arg;
        } else if (option && i + 1 < args.size() && takeOption(line, arg, args[i + 1])) {
            ++i;
        } else {
            // takeOption accepts these names whenever a value follows, so one that ends up here
            // was the last argument.
            const bool known = arg == "--as" || arg == "-o" || arg == "--bonus" || arg == "--time" || arg == "--content";
            line.error = known && i + 1 == args.size() ? arg + " needs a value" : "unknown argument \"" + arg + "\"";
        }
    }
    if (line.error.empty() && line.file.empty()) line.error = "import needs a file to read";
    return line;
}

std::string summary(ImportKind kind, const ImportResult& result) {
    return countedItems(kind, result.items) + " imported, " + std::to_string(result.leftOut) + " left out";
}

}  // namespace

// Carries no "usage:" heading, because usage() sets these lines among tiga's own, while runImport
// prints the heading itself.
std::string importUsage() {
    return "  tiga import gift|moodle|tsv FILE [--as quiz|words|pairs] [-o FILE] [--bonus N] [--time S]\n"
           "              [--content DIR]\n"
           "                               turn an author's file into a question document (quiz, the\n"
           "                               default) or a word or pair list (JSON), on stdout or in -o FILE;\n"
           "                               what is left out is said on stderr (docs/importing.md)\n";
}

int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ImportLine line = parseImportLine(args);
    if (line.help) {
        out << "usage:\n" << importUsage();
        return 0;
    }
    if (!line.error.empty()) {
        err << "tiga: " << line.error << "\nusage:\n" << importUsage();
        return 2;
    }

    std::string text;
    const std::string& file = line.file;
    if (auto problem = readImportFile(line.file, text)) {
        err << formatDiagnostic(file, {}, Severity::Error, *problem) << '\n';
        return 1;
    }
    const ImportResult result = importText(line.format, line.kind, text, line.options);
    // Before the error check, so that a failed import still tells the author what was noted on the
    // way.
    for (const ImportNote& note : result.notes) err << formatDiagnostic(file, {note.line, 0}, Severity::Warning, note.text) << '\n';
    if (!result.error.empty()) {
        err << formatDiagnostic(file, {}, Severity::Error, result.error) << '\n' << summary(line.kind, result) << '\n';
        return 1;
    }

    if (line.output.empty()) {
        out << result.output;
        // Flushed so that the document is out before the summary on err, where both show on one
        // terminal.
        out.flush();
    } else {
        std::string problem;
        // problem has two meanings: with false it is why the file cannot be written, with true it
        // is a warning and the import still returns 0.
        if (!replaceFileAtomically(line.output, result.output, problem)) {
            err << formatDiagnostic(line.output, {}, Severity::Error, "cannot be written (" + problem + ")") << '\n';
            return 1;
        }
        if (!problem.empty()) err << formatDiagnostic(line.output, {}, Severity::Warning, problem) << '\n';
    }
    err << summary(line.kind, result) << '\n';
    return 0;
}

}  // namespace tiga
