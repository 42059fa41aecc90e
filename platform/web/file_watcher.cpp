// The browser build watches no files: its content is packed into the page.
#include "platform/file_watcher.h"

namespace tiga {

std::unique_ptr<FileWatcher> makePlatformFileWatcher(const std::filesystem::path&, std::string& error) {
    error = "watching files needs the desktop build";
    return nullptr;
}

}  // namespace tiga
