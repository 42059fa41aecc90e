// Fetching without a network library: telling addresses apart, and files read from the content folder.
#include "platform/address_fetch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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

// Non-blocking, so that a named pipe or a device at the path cannot hold the worker (and the quitting
// game that waits for it); anything but a regular file is refused before a byte is read.
FetchOutcome readRegularFile(const std::filesystem::path& file, size_t maxBytes, const Fetch& fetch) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fetchFailure("cannot open the file (" + errnoText(errno) + ")");
    FileCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fetchFailure("cannot read the file (" + errnoText(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fetchFailure("not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLargeFailure(maxBytes);
    return readOpenFile(fd, fetch, maxBytes);
}

int hexDigit(char c) {
    if (isAsciiDigit(c)) return c - '0';
    const char lower = asciiLower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// %XX escapes decoded; nothing for a broken one or one that makes a NUL, which no path can hold.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        const int high = at + 2 < text.size() ? hexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[at + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return out;
}

bool isLocalHost(std::string_view host) {
    if (host.size() != 9) return host.empty();
    for (size_t i = 0; i < host.size(); ++i)
        if (asciiLower(host[i]) != "localhost"[i]) return false;
    return true;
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

std::optional<std::string> pathOfFileAddress(std::string_view address, std::string& why) {
    std::string_view rest = address.substr(std::min(address.size(), std::string_view("file:").size()));
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const size_t slash = std::min(rest.find('/'), rest.size());
        if (!isLocalHost(rest.substr(0, slash))) {
            why = "a file: address names a file on this machine, not on another one";
            return std::nullopt;
        }
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) {
        why = "a file: address needs the whole path of the file (file:///home/...)";
        return std::nullopt;
    }
    std::optional<std::string> path = percentDecoded(rest);
    if (!path) why = "a file: address with a broken %-escape";
    return path;
}

FetchOutcome readContentFile(const std::string& path, const FetchOptions& options, const Fetch& fetch) {
    // Only plain downward steps, so that no address can reach outside the folder.
    if (!Resources::isInside(path)) return fetchFailure("not a path inside the content folder");
    return readRegularFile(options.contentDir / path, options.maxBytes, fetch);
}

FetchOutcome readFileAddress(std::string_view address, const FetchOptions& options, const Fetch& fetch) {
    std::string why;
    const std::optional<std::string> path = pathOfFileAddress(address, why);
    if (!path) return fetchFailure(why);
    return readRegularFile(*path, options.maxBytes, fetch);
}

FetchOutcome unsupportedAddress() {
    return fetchFailure("unsupported kind of address; accepted are http://, https://, file: and a path inside the "
                        "content folder");
}

}  // namespace tiga
