// Where a value sits in a JSON text with comments, for messages that editors can jump to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/diagnostic.h"

namespace tiga {

// The place of the value at `segments` (object keys, and "[i]" for the i-th item of a list), as a
// reader's JSON path names it: a member's key, or a list's item. When the path leaves the text, the
// deepest part of it that is there; the top value when none is. {0, 0} for a text that holds no value.
TextPlace jsonPlace(std::string_view text, const std::vector<std::string>& segments);

}  // namespace tiga
