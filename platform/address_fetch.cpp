// Fetching without a network library: telling addresses apart, and files read from the content folder.
#include "platform/address_fetch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/file_reads.h"
#include "platform/resources.h"
#include "platform/text_helpers.h"
#include "platform/web_address.h"

namespace tiga {

// Tells apart the kinds of address and reads the local ones whole into memory. A content path has
// to pass a check that keeps it inside the content folder, while a file: address is first cut down
// to a decoded absolute path; both then go through one capped, cancellable read. Every result is a
// FetchOutcome, and its failures are built by fetchFailure, so they share one prefix and a filled
// error is what marks them.
const std::string kFetchFailed = "Failed: ";

FetchOutcome fetchFailure(const std::string& reason) { return {kFetchFailed + reason, {}}; }

namespace {

// Uses MiB only when the division is exact, so the stated limit is never a rounded one: 2097152
// gives "2 MiB", 1500000 stays "1500000 bytes".
std::string sizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// A named pipe or a device at the path is refused at once, so that it cannot hold the worker (and the
// quitting game that waits for it).
FetchOutcome readRegularFile(const std::filesystem::path& file, size_t maxBytes, const Fetch& fetch) {
    CappedRead read = readRegularFileCapped(file, maxBytes, [&fetch] { return fetch.cancelled(); });
    // The failures not named here end in the default, so a new ReadFailure value would be reported
    // as "not a regular file" until it gets its own case.
    switch (read.failure) {
        case ReadFailure::None: return {{}, std::move(read.bytes)};
        case ReadFailure::NotOpened: return fetchFailure("cannot open the file (" + errnoText(read.error) + ")");
        case ReadFailure::NotExamined:
        case ReadFailure::NotRead: return fetchFailure("cannot read the file (" + errnoText(read.error) + ")");
        case ReadFailure::TooLarge: return tooLargeFailure(maxBytes);
        case ReadFailure::Cancelled: return fetchFailure("cancelled");
        default: return fetchFailure("not a regular file");
    }
}

// Gives 0 to 15 in either letter case ('F' is 15), and -1 for any other character.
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
        // Both digits must lie inside the text: a closing "%4" leaves high at -1, and that in turn
        // keeps the next line from reading past the end. "%41" gives 4 and 1, so 4 * 16 + 1 = 65,
        // an "A".
        const int high = at + 2 < text.size() ? hexDigit(text[at + 1]) : -1;
        const int low = high >= 0 ? hexDigit(text[at + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Steps over the two digits, so decoded output is not looked at again: "%2541" becomes
        // "%41", not "A".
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
    // %g drops needless zeros, so 30 seconds reads "30" and 2.5 reads "2.5".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return fetchFailure("no reply within " + std::string(text) + " s");
}

AddressKind addressKindOf(std::string_view address) {
    switch (addressSchemeOf(address)) {
        case AddressScheme::None: return AddressKind::Content;
        case AddressScheme::Web: return AddressKind::Web;
        case AddressScheme::File: return AddressKind::File;
        default: return AddressKind::Unsupported;
    }
}

std::optional<std::string> pathOfFileAddress(std::string_view address, std::string& why) {
    // Drops the first five characters without looking at them, so the caller must already know the
    // scheme is file:. The min keeps substr from throwing on a shorter text.
    std::string_view rest = address.substr(std::min(address.size(), std::string_view("file:").size()));
    // Cut before the escapes are decoded, so a %3F or %23 in a file's name stays part of the name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // With no slash after the host, the whole rest counts as host and nothing remains, which
        // the whole-path test below refuses. For "//localhost/a%20b" the host is "localhost" and
        // "/a%20b" goes on to be decoded as "/a b".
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
    // Joining an absolute path would discard contentDir altogether, so the check above has to come
    // first.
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
