// The JSON library's own words for what went wrong, as the game's messages quote them.
#pragma once

#include <exception>
#include <string>

namespace tiga {

// The exception's text without the library's "[json.exception.parse_error.101] " tag; the rest reads
// well on its own.
std::string jsonErrorText(const std::exception& error);

}  // namespace tiga
