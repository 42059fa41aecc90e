// `tiga check`: every scene, clip, picture and sound of a content folder read as the game would read it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tiga {

struct CheckReport {
    int filesChecked = 0;
    std::vector<std::string> problems;  // one line each: "FILE: where: expected WHAT, found VALUE"
};

CheckReport checkContent(const std::filesystem::path& contentDir);

// Prints the problems, then a summary line; 0 when there were none, 1 otherwise.
int runCheck(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace tiga
