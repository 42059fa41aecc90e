// Temporary file, fsync, rename, fsync of the folder.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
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

// The start of every temporary name replaceFileAtomically gives beside `file`.
std::string temporaryStem(const std::filesystem::path& file) { return file.filename().string() + ".tmp-"; }

// The writer's process id in a temporary file's name ("prefs.json.tmp-PID-SERIAL"), or 0.
pid_t writerOf(const std::string& name, const std::string& stem) {
    if (!name.starts_with(stem)) return 0;
    const char* first = name.data() + stem.size();
    const char* last = name.data() + name.size();
    long pid = 0;
    auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == first || end == last || *end != '-' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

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

std::vector<std::filesystem::path> removeStaleTemporaries(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> removed;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string stem = temporaryStem(file);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = writerOf(name, stem);
        if (writer == 0 || writer == ::getpid() || !processGone(writer)) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) removed.push_back(it->path());
    }
    return removed;
}

}  // namespace tiga
