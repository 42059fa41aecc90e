// Playing in a window, and a screenshot of a scene played headless.
#pragma once

#include <iosfwd>

#include "app/cli.h"

namespace tiga {

int play(const CommandLine& line, std::ostream& err);
int takeScreenshot(const CommandLine& line, std::ostream& err);

}  // namespace tiga
