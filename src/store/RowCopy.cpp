#include "RowCopy.h"

#include <vector>

#include "RecordSet.h"

namespace store {

int CopyRowsByName(RecordSet& from, RecordSet& to, bool all) {
    std::vector<int> source;  // for every column of the target, its column in the source or -1
    for (int i = 0; i < to.fieldCount(); ++i) source.push_back(from.fieldIndex(to.fieldName(i)));
    int added = 0;
    while (!from.eof()) {
        to.addNew();
        for (int i = 0; i < to.fieldCount(); ++i) {
            if (source[i] < 0) continue;
            const QVariant value = from.value(source[i]);
            if (!value.isNull()) to.setValue(to.fieldName(i), value);
        }
        to.update();
        ++added;
        if (!all) break;
        from.moveNext();
    }
    return added;
}

}  // namespace store
