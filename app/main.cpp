// The tiga command: play, check content, or run a scenario.
#include "app/cli.h"

int main(int argc, char** argv) { return tiga::runCommandLine(argc, argv); }

#if defined(__SANITIZE_ADDRESS__)
// The session bus library that SDL's desktop services bring keeps a buffer for the life of the process,
// and the leak checker reports it at every clean exit of a window. It is not ours to free; without this a
// red sanitizer run would not mean a fault of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
