// The command line of tiga.
#pragma once

namespace tiga {

int runCommandLine(int argc, char** argv);

}  // namespace tiga
