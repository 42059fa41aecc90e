// The desktop's own programs: an address opened with xdg-open, started directly, never through a shell.
#pragma once

#include <string>

#include "platform/services.h"

namespace tiga {

class Log;

class DesktopSystem : public SystemService {
public:
    explicit DesktopSystem(Log& log, std::string opener = "xdg-open") : log_(log), opener_(std::move(opener)) {}
    // Only what `isOpenableAddress` allows; anything else is logged and left alone. The address (a mail
    // address with its subject and body alone, `addressToOpen`) is the opener's one argument, so nothing
    // in it is ever read as a command.
    void OpenURL(const std::string& address) override;

private:
    Log& log_;
    std::string opener_;
};

}  // namespace tiga
