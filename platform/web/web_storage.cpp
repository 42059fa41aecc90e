// The player's store in the browser's IndexedDB, through emscripten's IDBFS.
#include "platform/web/web_storage.h"

#include <emscripten.h>

namespace tiga {

namespace {

// Opening mounts the folder on IDBFS and holds its caller until the stored files are copied into
// memory; saving copies them out again without waiting. Both share Module.tigaStorage, which is
// set only once the mount has succeeded, so a save before that, or after a failed mount, does
// nothing.
EM_ASYNC_JS(void, tiga_storage_open, (const char* folder), {
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('tiga: no storage for ' + path + ': ' + e);
        return;
    }
    Module.tigaStorage = { saving: false, again: false };
    await new Promise(function(done) {
        FS.syncfs(true, function(error) {
            if (error) console.warn('tiga: the stored high scores could not be read back: ' + error);
            done();
        });
    });
});

EM_JS(void, tiga_storage_save, (), {
    var storage = Module.tigaStorage;
    if (!storage) return;
    if (storage.saving) { storage.again = true; return; }
    storage.saving = true;
    var save = function() {
        FS.syncfs(false, function(error) {
            if (error) console.warn('tiga: the high scores could not be stored in the browser: ' + error);
            // However many saves arrive during one copy, they share a single further pass. saving
            // stays true across it, so tigaStored is called only when no request is left.
            if (storage.again) { storage.again = false; save(); return; }
            storage.saving = false;
            if (Module.tigaStored) Module.tigaStored();
        });
    };
    save();
});

}  // namespace

void openBrowserStorage(const std::filesystem::path& folder) { tiga_storage_open(folder.c_str()); }

void saveBrowserStorage() { tiga_storage_save(); }

}  // namespace tiga
