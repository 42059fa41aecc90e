// The command line of tiga.
#include "app/cli.h"

#include <iostream>

namespace tiga {

int runCommandLine(int, char**) {
    std::cout << "tiga " << TIGA_VERSION << "\n";
    return 0;
}

}  // namespace tiga
