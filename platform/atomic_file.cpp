// Temporary file, fsync, rename, fsync of the folder.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace tiga {

namespace {

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

bool writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Several writers in one process may replace the same file; each gets its own temporary name.
std::atomic<unsigned> replaceSerial{0};

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    error.clear();
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(replaceSerial++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "creating " + temp.string() + ": " + errnoText(errno);
        return false;
    }

    // The data must be on disk before the rename makes it the file, or a power cut could leave the
    // name pointing at an empty file.
    const char* step = nullptr;
    int failure = 0;
    if (!writeAll(fd, bytes)) { step = "writing"; failure = errno; }
    else if (::fsync(fd) != 0) { step = "flushing"; failure = errno; }
    if (::close(fd) != 0 && !step) { step = "closing"; failure = errno; }
    if (!step && ::rename(temp.c_str(), file.c_str()) != 0) { step = "renaming"; failure = errno; }
    if (step) {
        ::unlink(temp.c_str());
        error = std::string(step) + " " + temp.string() + ": " + errnoText(failure);
        return false;
    }

    // Makes the rename itself survive a power cut. Some filesystems cannot sync a folder (EINVAL); the
    // file is in place either way, so only a real failure is worth saying.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int syncError = dir < 0 ? errno : ::fsync(dir) != 0 ? errno : 0;
    if (dir >= 0) ::close(dir);
    if (syncError != 0 && syncError != EINVAL)
        error = "folder " + folder.string() + " could not be flushed (" + errnoText(syncError) + ")";
    return true;
}

}  // namespace tiga
