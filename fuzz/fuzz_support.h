// What the fuzz targets and the test of their findings share: a reading's outcome, and a folder for files.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tiga::fuzz {

// What one input made a reader say, and the first of the target's rules it broke (empty: none).
struct Outcome {
    std::vector<std::string> messages;
    std::string broken;
    // False once a rule is broken, for checks that cannot go on past it.
    bool rule(bool holds, const char* what) {
        if (!holds && broken.empty()) broken = what;
        return holds;
    }
};

// In a fuzz target: a broken rule is a trap, so libFuzzer keeps the input; the rule is said first.
inline void verdict(const Outcome& outcome) {
    if (outcome.broken.empty()) return;
    std::fprintf(stderr, "broken rule: %s\n", outcome.broken.c_str());
    for (size_t i = 0; i < outcome.messages.size() && i < 20; ++i) std::fprintf(stderr, "  said: %s\n", outcome.messages[i].c_str());
    __builtin_trap();
}

inline bool oneLine(std::string_view text) { return text.find('\n') == std::string_view::npos; }

// A fresh folder under TMPDIR, made once per process and removed when it ends normally (a crash leaves
// it, beside the input that caused it).
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "tiga-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("tiga fuzz: no scratch folder");
            std::abort();
        }
        static std::filesystem::path made;
        made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return made;
    }();
    return folder;
}

inline bool writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tiga::fuzz
