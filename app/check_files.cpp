// The folder walked as it is, links not followed.
#include "app/check_files.h"

#include <algorithm>
#include <string>

#include "platform/resources.h"

namespace tiga {

namespace {

// The names of what the game reads as files: a folder of such a name is a slip.
bool namedLikeAFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The extension keeps its dot and is compared as written, so a folder called "a.json" counts
    // and one called "a.JSON" does not.
    if (extension == ".json" || extension == ".xml" || extension == ".ttf" || extension == ".otf") return true;
    for (const auto* kind : {&Resources::pictureExtensions(), &Resources::soundExtensions()})
        if (std::find(kind->begin(), kind->end(), extension) != kind->end()) return true;
    return false;
}

std::string kindText(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::socket: return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "a device";
        default: return "something else";
    }
}

}  // namespace

// Adds to `looked` without resetting it, so the caller can carry the same counter on through its
// own pass over the files.
std::vector<Diagnostic> entryProblems(const std::filesystem::path& contentDir, int& looked) {
    namespace fs = std::filesystem;
    std::vector<Diagnostic> problems;
    std::error_code ec;
    // With the error_code overloads a failure ends the loop instead of throwing, and what was
    // gathered so far is still sorted and returned.
    for (auto it = fs::recursive_directory_iterator(contentDir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string rel = it->path().lexically_relative(contentDir).generic_string();
        std::error_code statusError;
        fs::file_status status = it->status(statusError);  // through a link
        std::string found;
        // Left out of `looked` as well: checkContent counts such a file itself when it checks it.
        if (fs::is_regular_file(status)) continue;
        // Tested before the other types, since a dangling link's status is "not found" and
        // kindText would call it "something else".
        if (it->is_symlink(statusError) && !fs::exists(status))
            found = "a link to nothing";
        else if (fs::is_directory(status))
            found = namedLikeAFile(it->path()) ? "a folder" : "";
        else
            found = kindText(status.type());
        if (found.empty()) continue;
        std::string what = rel.starts_with("scenes/") && it->path().extension() == ".json" ? "a scene file" : "a regular file";
        problems.push_back({rel, {}, Severity::Error, "expected " + what + ", found " + found + ": the game passes it over"});
        ++looked;
    }
    // A directory iterator promises no order, so sorting by path keeps the report the same from
    // run to run.
    std::sort(problems.begin(), problems.end(), [](const Diagnostic& a, const Diagnostic& b) { return a.file < b.file; });
    return problems;
}

}  // namespace tiga
