// Replacing a file in one step: a reader sees the old bytes or the new ones, never a part of them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tiga {

// The file a path names once the links at its end are followed, each relative one from its own folder
// ("prefs.json" -> "/data/real/prefs.json"); the path itself when it is no link. Empty, with `error`
// saying why, on a loop of links or a link that cannot be read.
std::filesystem::path resolveLinks(const std::filesystem::path& file, std::string& error);

// Writes `bytes` to a temporary file beside `file`, flushes it to disk and renames it over `file`; the
// folder must exist. A link at `file` is written through: the file it leads to is replaced, in its own
// folder. Only a regular file is replaced: a device, a named pipe or a socket there is refused and left
// as it is ("/dev/null is a device, not a regular file: it is left as it is"), and a folder makes the
// rename fail. False, with `error` saying which step failed ("renaming TEMP: Is a directory"), when the
// file was not replaced: the temporary file is gone again and `file` is as it was. True with `error`
// set when the file is in place but its folder could not be flushed ("folder F could not be flushed
// (TEXT)"), so the rename itself may not survive a power cut.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

// Removes the temporary files a writer of `file` left when it was killed mid-write: those beside it named
// as replaceFileAtomically names them, whose process is gone. A live writer's file is left alone. The
// names removed.
std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace tiga
