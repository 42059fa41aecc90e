// Small helpers on text and on the names of files that the engine, the tools and the games share.
#pragma once

#include <string_view>

namespace tiga {

constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The white space that trim takes off unless told otherwise: ASCII's six.
inline constexpr std::string_view kAsciiSpace = " \t\n\r\f\v";

// `text` without the characters of `space` at either end.
std::string_view trim(std::string_view text, std::string_view space = kAsciiSpace);

// "scenes/menu.json" as "scenes/menu": the path without the last part's extension; a last part with no dot
// ("sounds.v2/click") stays whole.
std::string_view withoutExtension(std::string_view path);

// A relative path that stays inside the folder it is read from: steps that are names (no empty step, no "."
// or ".."), no leading '/', no backslash and no NUL.
bool staysInsideFolder(std::string_view path);

}  // namespace tiga
