// The addresses that may be opened.
#include "platform/web_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tiga {

// Judges an address by its scheme, the part before the first colon, and words the log line for a
// refused one.
bool isOpenableAddress(std::string_view address) {
    // Without the cast, the bytes of UTF-8 text would be negative where char is signed and count
    // as control characters.
    if (std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

std::string notOpenedMessage(std::string_view address) {
    return "not opened: \"" + std::string(address) + "\" is not a web (http, https) or mail (mailto) address";
}

}  // namespace tiga
