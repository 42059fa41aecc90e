// `tiga new quiz|pairs|words NAME [--from FILE]`: a new level file, filled from an author's file when given.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tiga {

// `args` are what follows "new". 0 when the level was written, 1 when it could not be (the file is there
// already, the source cannot be read or imported), 2 when the arguments make no sense.
int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string newUsage();

}  // namespace tiga
