// JSON paths as messages write them.
#include "platform/json_path.h"

namespace tiga {

std::string jsonPathText(const std::vector<std::string>& segments) {
    std::string out;
    for (const auto& s : segments) {
        if (!s.empty() && s.front() != '[' && !out.empty()) out += '.';
        out += s;
    }
    return out;
}

}  // namespace tiga
