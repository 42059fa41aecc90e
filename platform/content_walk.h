// The files of the content folder, found by walking it: what the resources' index is made from.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace tiga {

// A folder under the content folder whose names could not be read: its files, and those of every folder
// below it, are not in the walk.
struct UnreadableFolder {
    std::string path;    // relative, '/'-separated ("images/pictures"); "." for the content folder itself
    std::string reason;  // the system's ("Permission denied")
};

struct ContentWalk {
    std::map<std::string, std::filesystem::path, std::less<>> files;  // "images/cat.png" -> its file
    std::vector<UnreadableFolder> unreadable;                          // in the walk's order
};

// What is said of such a folder: "the folder cannot be read (Permission denied): ...".
std::string unreadableFolderText(const UnreadableFolder& folder);

// The entries of one folder, or the error that stopped reading it (those read before it are kept).
using FolderLister = std::function<std::error_code(const std::filesystem::path& folder,
                                                   std::vector<std::filesystem::directory_entry>& entries)>;

// The system's own lister.
std::error_code listFolder(const std::filesystem::path& folder, std::vector<std::filesystem::directory_entry>& entries);

// Every regular file under `root` (through links to files; links to folders are not entered). A folder
// that cannot be read is noted and passed over, and the walk goes on with the rest.
ContentWalk walkContent(const std::filesystem::path& root, const FolderLister& list = listFolder);

}  // namespace tiga
