/*
 * Looks fields up by name with linear scans of the field list, which stays in first-seen order and
 * never holds two fields of one name.
 */
#include "SourceData.h"

namespace importers {

bool SourceCollection::hasField(const QString& name) const {
    for (const SourceField& f : fields)
        if (f.name == name) return true;
    return false;
}

QString SourceCollection::fieldTitle(const QString& name) const {
    for (const SourceField& f : fields)
        if (f.name == name) return f.title;
    return name;
}

void SourceCollection::noteField(const QString& name, const QString& title) {
    for (SourceField& f : fields)
        if (f.name == name) {
            // A later call with an empty title keeps the title already noted, so declared titles
            // survive later uses of the field.
            if (!title.isEmpty()) f.title = title;
            return;
        }
    fields << SourceField{name, title.isEmpty() ? name : title};
}

}  // namespace importers
