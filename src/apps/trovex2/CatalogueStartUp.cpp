/*
 * Two start-up steps that each report their own failure in a dialog and answer false: making the
 * data home, and taking the shared use lock before opening the catalogue connection.
 */
#include "CatalogueStartUp.h"

#include "frame/Folders.h"
#include "frame/FoldersDataHome.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "ui/MsgDialogs.h"

namespace app {

bool PrepareUserData(const frame::InstallationLayout& layout) {
    const frame::DataHomeResult made = frame::PrepareDataHome(layout);
    if (made.ok) return true;
    ui::MsgError(frame::DataHomeFailureMessage(), frame::DataHomeFailureDetail(made));
    return false;
}

bool OpenCatalogueForUse(store::DatabaseUseLock& inUse) {
    try {
        inUse = store::DatabaseUseLock::Share(frame::folders().catalogueDatabase);
        store::Connection::Open(frame::folders().catalogueDatabase, frame::folders().databasePassword);
        return true;
    } catch (const store::DbError& e) {
        // An empty lock replaces any lock taken before Open threw, so the caller holds none on
        // failure.
        inUse = store::DatabaseUseLock();
        store::ReportError(e);
        return false;
    }
}

}  // namespace app
