// Which addresses the game hands to the system to open: web pages and mail, nothing else.
#pragma once

#include <string>
#include <string_view>

namespace tiga {

// "http://…", "https://…" (with something after the slashes) or "mailto:…" (with someone to write to),
// the scheme in any case; no control characters. A file, a program or an option is never opened.
bool isOpenableAddress(std::string_view address);
// What the log says of an address that is not opened.
std::string notOpenedMessage(std::string_view address);

}  // namespace tiga
