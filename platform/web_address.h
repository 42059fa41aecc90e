// What an address names by its scheme, and which addresses the game hands to the system to open: web
// pages and mail, nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tiga {

// The scheme an address starts with, in lower case ("HTTPS://…" gives "https"); nothing for a plain path
// ("images/cat.png", "a b:c"), which starts with no letter or holds a character no scheme has before its colon.
std::optional<std::string> schemeOf(std::string_view address);

// The schemes the game knows: a web page (http, https), mail (mailto) and a file (file); None for a plain path.
enum class AddressScheme { None, Web, Mail, File, Other };
AddressScheme addressSchemeOf(std::string_view address);

// "http://…", "https://…" (with something after the slashes) or "mailto:…" (with someone to write to),
// the scheme in any case; no control characters. A file, a program or an option is never opened.
bool isOpenableAddress(std::string_view address);
// What is handed to the system for an openable address: the address itself, but a mail address keeps only
// its recipients and its subject and body (no attachment, copy or other header reaches the mail program).
std::string addressToOpen(std::string_view address);
// What the log says of an address that is not opened.
std::string notOpenedMessage(std::string_view address);

}  // namespace tiga
