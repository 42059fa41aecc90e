// The store's lock as an advisory lock on a file of its own beside it: the store itself is replaced at
// every save, so a lock on it would be on a file that is gone.
#include "platform/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/file_reads.h"

namespace tiga {

namespace {

// Long enough for any save (a write and two flushes), short enough that a window never looks hung.
constexpr std::chrono::milliseconds kLongestWait{2000};
constexpr std::chrono::milliseconds kRetry{2};

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& lockFile, std::string& error) {
    error.clear();
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = "opening " + lockFile.string() + ": " + errnoText(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        if (failure == EINTR) continue;
        if (failure != EWOULDBLOCK) {
            error = "locking " + lockFile.string() + ": " + errnoText(failure);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            error = "locking " + lockFile.string() + ": another process has held it for over 2 seconds";
        } else {
            std::this_thread::sleep_for(kRetry);
            continue;
        }
        ::close(fd);
        return;
    }
    fd_ = fd;
}

StoreLock::~StoreLock() {
    // Closing the file lets the lock go.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tiga
