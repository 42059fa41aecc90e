// Reading an author's file within the importers' limit, and counting what was imported.
#include "authoring/import.h"

#include <cerrno>

#include "platform/file_reads.h"

namespace tiga {

// Reads an author's file through the capped reader and turns each failure into a phrase for the
// user; an empty optional means success, and only then is text replaced. ENOENT and ENOTDIR share
// one phrase, since a path that runs through a non-folder names no file either.
std::optional<std::string> readImportFile(const std::filesystem::path& file, std::string& text) {
    CappedRead read = readRegularFileCapped(file, static_cast<std::size_t>(kImportLimit));
    switch (read.failure) {
        case ReadFailure::None: text = std::move(read.bytes); return std::nullopt;
        case ReadFailure::NotOpened:
            if (read.error == ENOENT || read.error == ENOTDIR) return "no such file";
            return "cannot be opened";
        case ReadFailure::NotExamined: return "cannot be read: " + errnoText(read.error);
        case ReadFailure::Folder: return "is a folder, not a file";
        case ReadFailure::NotRegular: return "is not a regular file";
        case ReadFailure::TooLarge: return importTooLarge(read.size);
        default: return "cannot be read";
    }
}

// Only 1 takes the singular, so zero gives "0 words".
std::string countedItems(ImportKind kind, int n) {
    const char* one = kind == ImportKind::Quiz ? "question" : kind == ImportKind::Words ? "word" : "pair";
    return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

}  // namespace tiga
