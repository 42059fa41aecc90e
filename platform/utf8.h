// Reading UTF-8 by its sequences: authors' files come from word processors and spreadsheets that may
// have saved them as Latin-1 or Windows-1252 while saying UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tiga {

// The length (1 to 4) of the UTF-8 sequence at `at`, with its code point; 0 when the bytes there are not
// one: a stray continuation byte, a sequence cut short, an overlong form, a surrogate or past U+10FFFF.
size_t utf8SequenceAt(std::string_view text, size_t at, uint32_t& codePoint);

// The offset of the first byte that starts no valid sequence; nothing when the whole text is UTF-8.
std::optional<size_t> firstInvalidUtf8(std::string_view text);

}  // namespace tiga
