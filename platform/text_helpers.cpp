// Small helpers on text and on the names of files.
#include "platform/text_helpers.h"

namespace tiga {

std::string_view trim(std::string_view text, std::string_view space) {
    const size_t first = text.find_first_not_of(space);
    // Text that is all space gives an empty view at its own end, so the result still points into
    // the caller's characters.
    if (first == std::string_view::npos) return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string_view withoutExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

bool staysInsideFolder(std::string_view path) {
    // The length 2 is spelled out because a view made from the literal alone would end at its NUL
    // and look for the backslash only.
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return false;
    size_t start = 0;
    // Reaching size() itself catches a trailing slash: "a/" comes back with start 2, and its empty
    // last step is refused.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace tiga
