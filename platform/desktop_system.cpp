// Opening an address with the desktop's opener.
#include "platform/desktop_system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform_system.h"
#include "platform/text_limits.h"
#include "platform/web_address.h"

extern char** environ;

namespace tiga {

void DesktopSystem::OpenURL(const std::string& address) {
    if (!isOpenableAddress(address)) {
        log_.Warning(notOpenedMessage(address));
        return;
    }
    std::string program = opener_, argument = addressToOpen(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        log_.Warning("could not open " + quotedForMessage(address) + ": " + opener_ + " did not start (" +
                     std::strerror(failed) + ")");
        return;
    }
    // The opener returns at once or soon; it is reaped aside so the frame never waits and no zombie stays.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

void installPlatformSystem(Engine& engine) { engine.services().system = std::make_unique<DesktopSystem>(engine.log()); }

}  // namespace tiga
