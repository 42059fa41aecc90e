// Reading an author's file within the importers' limit, and counting what was imported.
#include "authoring/import.h"

#include <fstream>

namespace tiga {

namespace fs = std::filesystem;

std::optional<std::string> readImportFile(const std::filesystem::path& file, std::string& text) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return "no such file";
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (size > kImportLimit) return importTooLarge(size);
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be opened";
    // One byte past the limit at most, in case the file grew since its size was taken.
    text.resize(static_cast<size_t>(kImportLimit) + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return "cannot be read";
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kImportLimit) return importTooLarge(text.size());
    return std::nullopt;
}

std::string countedItems(ImportKind kind, int n) {
    const char* one = kind == ImportKind::Quiz ? "question" : kind == ImportKind::Words ? "word" : "pair";
    return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

}  // namespace tiga
