#pragma once
// After the login, before the main windows: the program's use lock on the user's catalogue, and the
// catalogue opened once.

#include "frame/FoldersLayout.h"
#include "store/DatabaseUse.h"

namespace app {

// Makes the user's data home when the installation keeps the data apart from the program files (on
// the first start). When it cannot be made, the error dialog names the folder and the reason, and the
// answer is false: the program ends there.
bool PrepareUserData(const frame::InstallationLayout& layout);

// Takes the use lock (which tells the maintenance tool that the catalogue is open here) and opens the
// catalogue. A catalogue in the maintenance tool's hands, missing, or not opening at all (cut short,
// overwritten, not a catalogue) is reported with its message, and the answer is false: the program
// ends there, since an empty browser would look as if the cards were gone. A file damaged further in
// still opens, so the cards that can be read stay within reach.
bool OpenCatalogueForUse(store::DatabaseUseLock& inUse);

}  // namespace app
