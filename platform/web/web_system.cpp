// The browser's system services: addresses in a new tab, the preference store written through.
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/platform_system.h"
#include "platform/web/web_storage.h"
#include "platform/web_address.h"

namespace tiga {

namespace {

// A tab opened from the game's frame is not a direct answer to a tap, and browsers may block it: the page
// then shows the address as a link for the player to tap (Module.tigaOfferLink, from the page's shell).
// The new tab gets no handle on this page.
EM_JS(void, tiga_open_address, (const char* address), {
    var url = UTF8ToString(address);
    (Module.tigaOpened = Module.tigaOpened || []).push(url);
    if (typeof window === 'undefined') return;
    var tab = window.open(url, '_blank');
    if (tab) tab.opener = null;
    else if (Module.tigaOfferLink) Module.tigaOfferLink(url);
});

class BrowserSystem final : public SystemService {
public:
    explicit BrowserSystem(Log& log) : log_(log) {}
    // Only what `isOpenableAddress` allows, a mail address with its subject and body alone, as on the desktop.
    void OpenURL(const std::string& address) override {
        if (!isOpenableAddress(address)) {
            log_.Warning(notOpenedMessage(address));
            return;
        }
        tiga_open_address(addressToOpen(address).c_str());
    }

private:
    Log& log_;
};

}  // namespace

void installPlatformSystem(Engine& engine) {
    engine.services().system = std::make_unique<BrowserSystem>(engine.log());
    engine.prefs().onSaved = saveBrowserStorage;
}

}  // namespace tiga
