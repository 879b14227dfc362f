#include "CatalogueStartUp.h"

#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"

namespace app {

bool OpenCatalogueForUse(store::DatabaseUseLock& inUse) {
    try {
        inUse = store::DatabaseUseLock::Share(frame::folders().catalogueDatabase);
        store::Connection::Open(frame::folders().catalogueDatabase, frame::folders().databasePassword);
        return true;
    } catch (const store::DbError& e) {
        inUse = store::DatabaseUseLock();
        store::ReportError(e);
        return false;
    }
}

}  // namespace app
