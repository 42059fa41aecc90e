// The player's store in the browser: a folder of the page's file system kept in the browser's IndexedDB.
#pragma once

#include <filesystem>

namespace tiga {

// Mounts `folder` on the browser's storage and waits until what was stored there on earlier visits is
// back (the page's only wait before the game starts). Without storage (a private window may have none)
// the folder lives in memory and the page says so in its console.
void openBrowserStorage(const std::filesystem::path& folder);
// Carries what was written into the folder through to the browser's storage, in the background. A write
// asked for while one is going waits for it, so the last state always lands.
void saveBrowserStorage();

}  // namespace tiga
