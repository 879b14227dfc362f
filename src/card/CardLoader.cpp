/*
 * Builds the SELECT statements for one card row and for its element rows of a given kind.
 * LoadCardRow runs the card statement on dcMain and reads the current row into a column map.
 * LoadElements runs the element statement once for each kind from 1 to 5 on dcSupport, turning
 * every row into kListColumns texts in ElementRowColumns order.
 */
#include "CardLoader.h"

#include "store/RecordSource.h"

namespace card {

QString CardStatement(int card) {
    return "SELECT * FROM [tblSchede] WHERE [ID] = " + QString::number(card);
}

QString ElementStatement(int card, int kind) {
    return "SELECT * FROM [tblElementi] WHERE [IDScheda] = " + QString::number(card) +
           " AND [IDTipo] = " + QString::number(kind) + " ORDER BY [ID]";
}

bool LoadCardRow(store::RecordSource& dcMain, int card, CardValues& values) {
    values.clear();
    // If the statement fails, values stays empty and false is returned.
    if (!store::OpenRecordSource(dcMain, CardStatement(card))) return false;
    values = ReadCardRow(dcMain.recordset());
    return true;
}

ElementLists LoadElements(store::RecordSource& dcSupport, int card) {
    ElementLists lists;
    for (int kind = 1; kind <= kKinds; ++kind) {
        // A kind whose query fails is skipped, and its list stays empty.
        if (!store::OpenRecordSource(dcSupport, ElementStatement(card, kind))) continue;
        store::RecordSet* rs = dcSupport.recordset();
        int fields[kListColumns];
        // Field indices are looked up once per kind. A column the table lacks gets -1, which
        // becomes an empty string in every row.
        for (int c = 0; c < kListColumns; ++c) fields[c] = rs->fieldIndex(ElementRowColumns()[c]);
        auto& rows = lists.of(kind);
        for (; !rs->eof(); rs->moveNext()) {
            ElementRow row;
            row.reserve(kListColumns);
            for (int c = 0; c < kListColumns; ++c)
                row << (fields[c] >= 0 ? rs->value(fields[c]).toString() : QString());
            rows.push_back(std::move(row));
        }
    }
    // dcSupport is closed only after all kinds have been read.
    dcSupport.close();
    return lists;
}

}  // namespace card
