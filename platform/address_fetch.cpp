// Fetching without a network library: telling addresses apart, and files read from the content folder.
#include "platform/address_fetch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/resources.h"

namespace tiga {

const std::string kFetchFailed = "Failed: ";

FetchOutcome fetchFailure(const std::string& reason) { return {kFetchFailed + reason, {}}; }

namespace {

std::string sizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The scheme in lower case, or nothing when the address is a plain path.
std::optional<std::string> schemeOf(std::string_view address) {
    if (address.empty() || !isAsciiLetter(address.front())) return std::nullopt;
    std::string scheme;
    for (char c : address) {
        if (c == ':') return scheme;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        scheme += asciiLower(c);
    }
    return std::nullopt;
}

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// Reads at most one byte past the cap, so a file that grows while it is read is caught as well.
FetchOutcome readOpenFile(int fd, const Fetch& fetch, size_t maxBytes) {
    std::string text;
    char chunk[64 * 1024];
    while (!fetch.cancelled()) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fetchFailure("cannot read the file (" + errnoText(errno) + ")");
        if (got == 0) return {{}, std::move(text)};
        if (static_cast<size_t>(got) > maxBytes - text.size()) return tooLargeFailure(maxBytes);
        text.append(chunk, static_cast<size_t>(got));
    }
    return fetchFailure("cancelled");
}

}  // namespace

FetchOutcome tooLargeFailure(size_t maxBytes) { return fetchFailure("the reply is larger than " + sizeText(maxBytes)); }

FetchOutcome timeoutFailure(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return fetchFailure("no reply within " + std::string(text) + " s");
}

AddressKind addressKindOf(std::string_view address) {
    const std::optional<std::string> scheme = schemeOf(address);
    if (!scheme) return AddressKind::Content;
    if (*scheme == "http" || *scheme == "https") return AddressKind::Web;
    if (*scheme == "file") return AddressKind::File;
    return AddressKind::Unsupported;
}

FetchOutcome readContentFile(const std::string& path, const FetchOptions& options, const Fetch& fetch) {
    // Only plain downward steps, so that no address can reach outside the folder.
    if (!Resources::isInside(path)) return fetchFailure("not a path inside the content folder");
    // Non-blocking so that a FIFO at the path cannot hold the worker (and the downloader's destructor).
    const int fd = ::open((options.contentDir / path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fetchFailure("cannot open the file (" + errnoText(errno) + ")");
    FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fetchFailure("cannot read the file (" + errnoText(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fetchFailure("not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > options.maxBytes) return tooLargeFailure(options.maxBytes);
    return readOpenFile(fd, fetch, options.maxBytes);
}

FetchOutcome unsupportedAddress() {
    return fetchFailure("unsupported kind of address; accepted are http://, https://, file: and a path inside the "
                        "content folder");
}

}  // namespace tiga
