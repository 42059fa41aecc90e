// Which addresses the game hands to the system to open: web pages and mail, nothing else.
#pragma once

#include <string>
#include <string_view>

namespace tiga {

// "http://…", "https://…" (with something after the slashes) or "mailto:…" (with someone to write to),
// the scheme in any case; no control characters. A file, a program or an option is never opened.
bool isOpenableAddress(std::string_view address);
// What is handed to the system for an openable address: the address itself, but a mail address keeps only
// its recipients and its subject and body (no attachment, copy or other header reaches the mail program).
std::string addressToOpen(std::string_view address);
// What the log says of an address that is not opened.
std::string notOpenedMessage(std::string_view address);

}  // namespace tiga
