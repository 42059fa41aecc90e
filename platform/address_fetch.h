// What every downloader shares: telling addresses apart, the failure texts, and files read from the
// content folder and from file: addresses without any network library.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/download.h"

namespace tiga {

// Failure texts are made of fixed reasons (and a network library's own short error names), never a
// free-form error buffer: the game looks for words such as "404" in them, and a port number or an
// address could hold one by chance.
extern const std::string kFetchFailed;  // "Failed: "

struct FetchOutcome {
    std::string error;  // empty when it went well
    std::string text;
};

FetchOutcome fetchFailure(const std::string& reason);
FetchOutcome tooLargeFailure(size_t maxBytes);
FetchOutcome timeoutFailure(float seconds);  // "Failed: no reply within N s"
FetchOutcome unsupportedAddress();

enum class AddressKind { Web, File, Content, Unsupported };
AddressKind addressKindOf(std::string_view address);

// A path inside options.contentDir, read whole: plain downward steps only, a regular file only, at most
// options.maxBytes; stops early when the fetch is cancelled.
FetchOutcome readContentFile(const std::string& path, const FetchOptions& options, const Fetch& fetch);

// The path a file: address names on this machine: file:///PATH, file://localhost/PATH or file:/PATH, its
// %XX escapes decoded, any query or fragment left off. Nothing, with `why`, for another machine's file, a
// path that is not whole, or an escape that is broken or makes a NUL.
std::optional<std::string> pathOfFileAddress(std::string_view address, std::string& why);
// A file: address read as a content file is (a regular file, at most options.maxBytes, never waiting on
// a pipe or a device), anywhere on this machine; no network library is involved.
FetchOutcome readFileAddress(std::string_view address, const FetchOptions& options, const Fetch& fetch);

}  // namespace tiga
