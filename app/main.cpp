// The tiga command: play, check content, or run a scenario.
#include "app/cli.h"

int main(int argc, char** argv) { return tiga::runCommandLine(argc, argv); }
