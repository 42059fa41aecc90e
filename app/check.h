// `tiga check`: every scene, clip, picture and sound of a content folder read as the game would read it.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/diagnostic.h"

namespace tiga {

struct CheckReport {
    int filesChecked = 0;
    // Errors: "FILE:LINE:COLUMN: error: where: expected WHAT, found VALUE", placed where the file says it.
    std::vector<Diagnostic> problems;
    // What the game would show badly but may still be meant (hard-to-read texts, small buttons):
    // "FILE: warning: OBJECT: ..."; never a reason to fail.
    std::vector<Diagnostic> warnings;
};

CheckReport checkContent(const std::filesystem::path& contentDir);

// The report's lines as they are printed, problems or warnings.
std::vector<std::string> formatted(const std::vector<Diagnostic>& diagnostics);

enum class CheckOutput { Text, Json };

// Prints the problems, the warnings, then a summary; 0 when there were no problems, 1 otherwise, whatever
// the warnings. As text: one line each, then "N files checked, M problems". As JSON: one object a line
// for each, then {"files": N, "errors": M, "warnings": W}.
int runCheck(const std::filesystem::path& contentDir, std::ostream& out, CheckOutput output = CheckOutput::Text);

}  // namespace tiga
