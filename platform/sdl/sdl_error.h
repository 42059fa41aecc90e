// SDL's last error as one line of our log: what we tried, then what SDL said.
#pragma once

#include <string>

namespace tiga {

std::string sdlError(const std::string& what);

}  // namespace tiga
