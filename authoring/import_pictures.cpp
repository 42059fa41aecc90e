// Pictures named by an author's file, looked up in the content folder's images/ at any depth.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "authoring/import_parts.h"

namespace tiga::importing {

namespace {

namespace fs = std::filesystem;

// Compared in lower case, so "CAT.PNG" counts as well as "cat.png".
bool isPictureFile(const fs::path& file) {
    const std::string extension = lowerAscii(file.extension().string());
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Folders above the picture, counted by slashes: 0 for "cat", 1 for "pictures/cat". It needs the
// '/' separators that index() writes.
size_t depth(const std::string& path) { return static_cast<size_t>(std::count(path.begin(), path.end(), '/')); }

// "cat.png" as "cat"; a dot that starts no extension ("Mr. Lee", ".png") stays.
std::string withoutPictureExtension(const std::string& name) {
    const std::string_view stem = withoutExtension(name);
    if (stem.empty() || stem.size() == name.size()) return name;
    const std::string_view extension = std::string_view(name).substr(stem.size() + 1);
    if (extension.size() < 2 || extension.size() > 4) return name;
    for (char c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) return name;
    return std::string(stem);
}

// An author's Windows path ("C:/pictures/cat.png") leaves the folder as surely as "/pictures/cat.png".
bool leavesImages(const std::string& name) { return (name.size() > 1 && name[1] == ':') || !staysInsideFolder(name); }

}  // namespace

void PictureFinder::index() {
    indexed_ = true;
    for (const char* folder : {"images", "Images"}) {
        const fs::path root = contentDir_ / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec) || !isPictureFile(it->path())) continue;
            std::string relative = it->path().lexically_relative(root).generic_string();
            paths_.push_back(withoutPictureExtension(relative));
        }
        break;
    }
    // Shallow first, so that of two pictures with one name the plainer path wins, the same every time.
    std::sort(paths_.begin(), paths_.end(), [](const std::string& a, const std::string& b) {
        return depth(a) != depth(b) ? depth(a) < depth(b) : a < b;
    });
}

std::string PictureFinder::find(std::string_view given, int line, std::string_view owner, Report& report) {
    std::string name(trim(given));
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with("@@PLUGINFILE@@/")) name.erase(0, 15);
    if (lowerAscii(name.substr(0, 5)) == "data:") {
        report.note(line, "a picture held inside the file has no name to look up: " + std::string(owner) + " keeps no picture");
        return {};
    }
    // A web address names the picture by its last part, without the query.
    if (name.find("://") != std::string::npos) {
        name.erase(std::min(name.find_first_of("?#"), name.size()));
        name.erase(0, name.rfind('/') + 1);
    }
    if (name.starts_with("images/")) name.erase(0, 7);
    if (name.empty()) return {};
    if (leavesImages(name)) {
        report.note(line, "picture \"" + name + "\" is not inside images/: " + std::string(owner) + " keeps no picture");
        return {};
    }
    if (contentDir_.empty()) {
        ++notLookedUp_;
        return {};
    }
    if (!indexed_) index();

    const std::string wanted = withoutPictureExtension(name);
    const std::string lowerWanted = lowerAscii(wanted);
    const auto matches = [&](const std::string& path, bool anyCase) {
        const std::string candidate = anyCase ? lowerAscii(path) : path;
        const std::string& key = anyCase ? lowerWanted : wanted;
        return candidate == key || (candidate.size() > key.size() && candidate.ends_with(key) &&
                                    candidate[candidate.size() - key.size() - 1] == '/');
    };
    for (bool anyCase : {false, true})
        for (const std::string& path : paths_)
            if (matches(path, anyCase)) return path;
    report.note(line, "no picture \"" + wanted + "\" in images/: " + std::string(owner) + " keeps no picture");
    return {};
}

}  // namespace tiga::importing
