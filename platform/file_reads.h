// Reading files whole: the system's words for a failure, plain reads, and reads that stop at a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tiga {

// The system's words for an errno value: "No such file or directory".
std::string errnoText(int error);

// A whole file as bytes; nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);
// A whole file as bytes; empty when it cannot be read.
std::string readTextFile(const std::filesystem::path& file);

// Why a capped read gave no bytes.
enum class ReadFailure { None, NotOpened, NotExamined, Folder, NotRegular, TooLarge, NotRead, Cancelled };

struct CappedRead {
    ReadFailure failure = ReadFailure::None;
    std::string bytes;        // the whole file, when there is no failure
    int error = 0;            // the errno of NotOpened, NotExamined and NotRead
    std::uintmax_t size = 0;  // TooLarge: the file's size, or the bytes read when it grew past the limit
};

// A regular file of at most `limit` bytes, or why not. It is opened non-blocking, so that a named pipe or a
// device at the path cannot hold the reader: anything but a regular file is refused before a byte is read.
// At most one byte past the limit is read, so a file that grows while it is read is caught as well.
// `cancelled`, when given, is asked before each read.
CappedRead readRegularFileCapped(const std::filesystem::path& file, std::size_t limit,
                                 const std::function<bool()>& cancelled = {});

}  // namespace tiga
