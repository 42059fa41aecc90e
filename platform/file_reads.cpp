// Reading files whole.
#include "platform/file_reads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tiga {

namespace {

// Offers two ways to read a file whole: through a stream with no limit, or through a descriptor
// with a byte limit and a cancel check. The capped way opens the file, examines the open
// descriptor and only then enters the read loop; a refusal at any step returns a reason, with the
// errno where a system call failed. This class closes the descriptor on every path out of the
// capped read.
class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

CappedRead failed(ReadFailure failure, int error = 0, std::uintmax_t size = 0) { return {failure, {}, error, size}; }

// Reads to the end, or one byte past the limit.
CappedRead readOpenFile(int fd, std::size_t limit, const std::function<bool()>& cancelled) {
    CappedRead read;
    char chunk[64 * 1024];
    while (!cancelled || !cancelled()) {
        const std::size_t room = limit - read.bytes.size();
        // With a limit of 10 and 10 bytes held, room is 0 and one byte is still asked for: getting
        // it proves the file too long, getting none ends the read well.
        const ssize_t got = ::read(fd, chunk, room < sizeof chunk ? room + 1 : sizeof chunk);
        // A signal interrupted the read before any data came; going round again also asks
        // `cancelled` again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(ReadFailure::NotRead, errno);
        if (got == 0) return read;
        read.bytes.append(chunk, static_cast<std::size_t>(got));
        if (read.bytes.size() > limit) return failed(ReadFailure::TooLarge, 0, read.bytes.size());
    }
    return failed(ReadFailure::Cancelled);
}

}  // namespace

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string here, not nullopt: only a failed open does that.
    return text.str();
}

std::string readTextFile(const std::filesystem::path& file) { return readWholeFile(file).value_or(std::string()); }

CappedRead readRegularFileCapped(const std::filesystem::path& file, std::size_t limit, const std::function<bool()>& cancelled) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(ReadFailure::NotOpened, errno);
    FileCloser closer(fd);
    struct stat info {};
    // Examines the open descriptor, not the path, so the file checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return failed(ReadFailure::NotExamined, errno);
    if (S_ISDIR(info.st_mode)) return failed(ReadFailure::Folder);
    if (!S_ISREG(info.st_mode)) return failed(ReadFailure::NotRegular);
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return failed(ReadFailure::TooLarge, 0, static_cast<std::uintmax_t>(info.st_size));
    return readOpenFile(fd, limit, cancelled);
}

}  // namespace tiga
