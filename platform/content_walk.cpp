// Walking the content folder one folder at a time, so that one that cannot be read stops only itself.
#include "platform/content_walk.h"

#include <algorithm>

namespace tiga {

namespace fs = std::filesystem;

std::string unreadableFolderText(const UnreadableFolder& folder) {
    return "the folder cannot be read (" + folder.reason + "): the game passes over every file in it and below it";
}

std::error_code listFolder(const fs::path& folder, std::vector<fs::directory_entry>& entries) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    return ec;
}

ContentWalk walkContent(const fs::path& root, const FolderLister& list) {
    ContentWalk walk;
    std::vector<fs::path> folders{root};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::vector<fs::directory_entry> entries;
        if (std::error_code ec = list(folder, entries)) {
            const std::string rel = folder.lexically_relative(root).generic_string();
            walk.unreadable.push_back({rel.empty() ? "." : rel, ec.message()});
        }
        for (const fs::directory_entry& entry : entries) {
            std::error_code ec;
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
                folders.push_back(entry.path());
                continue;
            }
            if (!entry.is_regular_file(ec)) continue;
            // The walk's paths are the folder's own path and the names under it: lexically relative is the
            // same as resolved, without a look at every folder on the way up.
            std::string rel = entry.path().lexically_relative(root).generic_string();
            if (rel.empty() || rel.starts_with("..")) continue;
            walk.files.emplace(std::move(rel), entry.path());
        }
    }
    std::sort(walk.unreadable.begin(), walk.unreadable.end(),
              [](const UnreadableFolder& a, const UnreadableFolder& b) { return a.path < b.path; });
    return walk;
}

}  // namespace tiga
