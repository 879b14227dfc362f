#pragma once
// After the login, before the main windows: the program's use lock on the user's catalogue, and the
// catalogue opened once.

#include "store/DatabaseUse.h"

namespace app {

// Takes the use lock (which tells the maintenance tool that the catalogue is open here) and opens the
// catalogue. A catalogue in the maintenance tool's hands, missing, or not opening at all (cut short,
// overwritten, not a catalogue) is reported with its message, and the answer is false: the program
// ends there, since an empty browser would look as if the cards were gone. A file damaged further in
// still opens, so the cards that can be read stay within reach.
bool OpenCatalogueForUse(store::DatabaseUseLock& inUse);

}  // namespace app
