// The platform's own system services, put into an engine that plays in a window or a page.
#pragma once

namespace tiga {

class Engine;

// On the desktop: addresses opened with xdg-open. In the browser: addresses opened in a new tab (or
// offered as a link on the page when the browser blocks the tab), and every write of the preference store
// carried through to the browser's storage.
void installPlatformSystem(Engine& engine);

}  // namespace tiga
