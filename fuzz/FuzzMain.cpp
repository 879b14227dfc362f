// libFuzzer's entry point for one target; the target's function is named by TROVEX2_FUZZ_TARGET.

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::TROVEX2_FUZZ_TARGET(data, size);
}
