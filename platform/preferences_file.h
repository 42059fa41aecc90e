// The preference store's file: its bytes read within a size, its text written, and a damaged one set aside.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tiga {

// A store holds a few dozen values; a file far past that is no store of ours, and is never read whole.
inline constexpr size_t kLargestPreferencesFile = size_t{1} << 20;

// The values in `file`, or why its bytes are not a usable store ("not valid JSON: ...", "larger than
// 1 MiB (N bytes)"); `values` is left as it was then. A missing file is reported through `missing`, not
// as a problem.
std::optional<std::string> readPreferencesFile(const std::filesystem::path& file, std::map<std::string, float>& values,
                                               bool& missing);

// The file's text: one key a line, sorted, each value the shortest text that reads back as exactly it.
std::string preferencesText(const std::map<std::string, float>& values);

// A name beside `file` that nothing holds yet and no save touches: NAME.damaged, else NAME.damaged.1, ...
std::filesystem::path damagedName(const std::filesystem::path& file);

}  // namespace tiga
