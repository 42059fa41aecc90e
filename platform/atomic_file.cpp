// Temporary file, fsync, rename, fsync of the folder.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "platform/file_reads.h"

namespace tiga {

namespace {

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

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

// What a path holds that a rename would put a file in place of, though it is none: nothing for a regular
// file, no file at all, or a folder (which the rename itself refuses).
const char* notAFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return nullptr;
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    return "something else";
}

}  // namespace

std::filesystem::path resolveLinks(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    fs::path at = file;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) {
            error = "reading the link " + at.string() + ": " + ec.message();
            return {};
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    error = "following the link " + file.string() + ": more than " + std::to_string(kMostLinks) + " links in a row";
    return {};
}

bool replaceFileAtomically(const std::filesystem::path& link, std::string_view bytes, std::string& error) {
    error.clear();
    const std::filesystem::path file = resolveLinks(link, error);
    if (file.empty()) return false;
    if (const char* found = notAFile(file)) {
        error = file.string() + " is " + found + ", not a regular file: it is left as it is";
        return false;
    }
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
