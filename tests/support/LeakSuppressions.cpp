// Linked into every test program of the sanitizer build (TROVEX2_SANITIZE). The leak checker reads
// these at exit. They name only libraries outside the project that keep memory until the process
// ends: the sound server client and GLib under the media framework, and D-Bus under Qt's desktop
// integration. Those frames carry no frame pointers, so the stacks show nothing but the library.
// A leak from the project's own code is still reported and fails its test.

#include "SanitizerOptions.h"

// A program that needs other options (FullLeakStacks.cpp) gives its own, which take the place of these.
extern "C" __attribute__((weak)) const char* __asan_default_options() {
    return TROVEX2_TEST_ASAN_OPTIONS;
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libpulse.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libdbus-1.so\n";
}
