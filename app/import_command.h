// `tiga import`: an author's GIFT, Moodle XML or TSV file as a question document, a word list or a pair list.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tiga {

// The lines of the usage text for `tiga import`, each ending in a line break.
std::string importUsage();

// `args` are what follows "import". The output goes to `out`, or with -o to a file that is replaced in one
// step; notes, errors and a summary go to `err`. Exit 0 when something was imported, 1 on an error, 2 on
// arguments that make no sense.
int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tiga
