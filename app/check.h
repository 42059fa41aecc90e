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
    // What the game would show badly but may still be meant (hard-to-read texts, small buttons): one line
    // each, "FILE: OBJECT: ..."; never a reason to fail.
    std::vector<std::string> warnings;
};

CheckReport checkContent(const std::filesystem::path& contentDir);

// Prints the problems, the warnings ("warning: " before each), then a summary line; 0 when there were
// no problems, 1 otherwise, whatever the warnings.
int runCheck(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace tiga
