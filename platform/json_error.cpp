// The JSON library's error texts, untagged.
#include "platform/json_error.h"

namespace tiga {

std::string jsonErrorText(const std::exception& error) {
    std::string what = error.what();
    if (auto end = what.find("] "); what.starts_with("[") && end != std::string::npos) what.erase(0, end + 2);
    return what;
}

}  // namespace tiga
