// Where a value sits in a JSON text with comments, for messages that editors can jump to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/diagnostic.h"

namespace tiga {

// The place of the value at `segments` (object keys, and "[i]" for the i-th item of a list), as a
// reader's JSON path names it: a member's key, or a list's item. When the path leaves the text, the
// deepest part of it that is there; the top value when none is. {0, 0} for a text that holds no value.
TextPlace jsonPlace(std::string_view text, const std::vector<std::string>& segments);

// How deep lists and objects may nest in a file the game reads. A scene needs a few dozen levels; the
// readers walk values recursively, and thousands of levels would run them out of stack.
inline constexpr int kJsonDepthLimit = 256;

// The offset of the first '[' or '{' that opens a level past `limit`, skipping strings and comments;
// nothing when the text stays within it.
std::optional<size_t> jsonTooDeepAt(std::string_view text, int limit = kJsonDepthLimit);

}  // namespace tiga
