// The addresses that may be opened.
#include "platform/web_address.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/text_helpers.h"
#include "platform/text_limits.h"

namespace tiga {

namespace {

// Sorts an address by its scheme, decides whether it may be opened and trims mail addresses to the
// fields a mail program may get. Both public decisions go through addressSchemeOf, which rests on
// schemeOf, so "HTTP" and "http" are treated alike. addressToOpen makes no check of its own and
// returns a file address unchanged, so isOpenableAddress has to be asked first.
std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The only fields of a mail address that a mail program is given: others would attach a file to the
// mail ("attach=", "attachment="), write to someone else ("cc=", "bcc=") or set any header at all.
bool isKeptMailField(std::string_view field) {
    // Without a "=", find gives npos and the whole field is the name. Percent codes are not
    // decoded, so a name spelt with them does not match and is dropped.
    std::string name = lowerCase(field.substr(0, field.find('=')));
    return name == "subject" || name == "body";
}

// "mailto:TO?subject=...&body=...": the recipients, then only the kept fields, in their order.
std::string keptMailAddress(std::string_view address) {
    address = address.substr(0, address.find('#'));
    const size_t question = address.find('?');
    std::string kept(address.substr(0, question));
    if (question == std::string_view::npos) return kept;
    std::string_view fields = address.substr(question + 1);
    // The first kept field needs "?", later ones "&": "mailto:TO?cc=X&subject=Hi&body=Yo" becomes
    // "mailto:TO?subject=Hi&body=Yo". With no field kept, no "?" is written either.
    char separator = '?';
    while (!fields.empty()) {
        const size_t amp = fields.find('&');
        std::string_view field = fields.substr(0, amp);
        if (isKeptMailField(field)) {
            kept.append(1, separator).append(field);
            separator = '&';
        }
        fields = amp == std::string_view::npos ? std::string_view() : fields.substr(amp + 1);
    }
    return kept;
}

}  // namespace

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

AddressScheme addressSchemeOf(std::string_view address) {
    const std::optional<std::string> scheme = schemeOf(address);
    if (!scheme) return AddressScheme::None;
    if (*scheme == "http" || *scheme == "https") return AddressScheme::Web;
    if (*scheme == "mailto") return AddressScheme::Mail;
    if (*scheme == "file") return AddressScheme::File;
    return AddressScheme::Other;
}

bool isOpenableAddress(std::string_view address) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
    // count as control characters.
    if (std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    const AddressScheme scheme = addressSchemeOf(address);
    // Without a colon, npos + 1 wraps to 0 and rest is the whole address; the scheme is None then,
    // so it is refused anyway.
    const std::string_view rest = address.substr(std::min(address.size(), address.find(':') + 1));
    if (scheme == AddressScheme::Web) return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == AddressScheme::Mail) return !rest.empty();
    return false;
}

std::string addressToOpen(std::string_view address) {
    if (addressSchemeOf(address) == AddressScheme::Mail) return keptMailAddress(address);
    return std::string(address);
}

std::string notOpenedMessage(std::string_view address) {
    return "not opened: " + quotedForMessage(address) + " is not a web (http, https) or mail (mailto) address";
}

}  // namespace tiga
