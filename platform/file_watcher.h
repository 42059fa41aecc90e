// Files of a folder that change while the game runs, as an author saves them: what a live reload hears.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tiga {

class FileWatcher {
public:
    virtual ~FileWatcher() = default;
    // The files under the folder that were written, made, renamed or removed since the last call, each
    // once, as '/'-separated paths relative to the folder ("scenes/CS_Game1.json"). Never waits.
    virtual std::vector<std::string> takeChanges() = 0;
    // What the author should know of the watching itself since the last call, one line each: the folder
    // moved or removed, watched again once a new one is in its place. Never waits.
    virtual std::vector<std::string> takeNotes() { return {}; }
};

// The platform's watcher of `dir` and every folder below it, folders made later included. None where
// files cannot be watched, with `error` saying why.
std::unique_ptr<FileWatcher> makePlatformFileWatcher(const std::filesystem::path& dir, std::string& error);

}  // namespace tiga
