// `tiga import`: questions and word lists that authors keep in other tools, turned into Tiga's own content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiga {

enum class ImportFormat { Gift, Moodle, Tsv };
enum class ImportKind { Quiz, Words, Pairs };

// Something of the file that was not carried over, with its line (from 1; 0 is the whole file).
struct ImportNote {
    int line = 0;
    std::string text;
};

struct ImportOptions {
    int bonus = 100;  // each question's points, unless the file gives its own
    int time = 20;    // seconds to answer, unless the file gives its own
    std::filesystem::path contentDir;  // pictures are looked up in its images/; empty: none are looked up
};

struct ImportResult {
    std::string output;             // the question document (XML) or the list (JSON), ready to write
    int items = 0;                  // questions, words or pairs written
    int leftOut = 0;                // questions, words or pairs of the file not written; each has a note
    std::vector<ImportNote> notes;  // what could not be carried over, in file order
    std::string error;              // non-empty: nothing usable was imported (output is empty); one line
};

// Files larger than this are refused before they are read; and so is an import that would write more,
// the most the game reads of a question document.
inline constexpr std::uintmax_t kImportLimit = 16u * 1024 * 1024;
// "the file is 16777217 bytes, 1 byte over the limit of 16 MiB (16777216 bytes); ..."
std::string importTooLarge(std::uintmax_t bytes);

ImportResult importText(ImportFormat format, ImportKind kind, std::string_view text, const ImportOptions& options);

// An author's file as bytes, or why it cannot be had ("no such file", importTooLarge(...)); its size is
// checked before anything is read.
std::optional<std::string> readImportFile(const std::filesystem::path& file, std::string& text);

// "1 question", "5 words", "2 pairs".
std::string countedItems(ImportKind kind, int n);

}  // namespace tiga
