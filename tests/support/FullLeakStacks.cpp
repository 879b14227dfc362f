// Linked, in the sanitizer build, into the test programs that play a film in a window. The media
// framework paints the film's frames into window buffers from its own threads and keeps them until
// the process ends; only a full stack of each allocation shows the framework's thread under it, so
// that the leak suppressions can pass over it. Full stacks make allocations slower, so only these
// programs take them.

#include "SanitizerOptions.h"

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0:" TROVEX2_TEST_ASAN_OPTIONS;
}
