#pragma once
// What the catalogue keeps beside its cards so that the browser's name order and its searches read
// through indexes: the sort key of every title (tblSchede.kNome, indexed with the category and the
// ID) and, per card, the folded title and the folded first column of its elements (tblRicerca).
//
// Every writer stays as it is: plain SQL triggers (no function of the program, so any SQLCipher tool
// can still read, check and even edit the file) put the ID of each card whose title, category or
// elements change into tblRinnovo, and the connection brings those cards' keys and search texts up to
// date before the transaction commits (or right after a write outside a transaction). A card changed
// by another tool is brought up to date at the next opening.

#include <QString>
#include <memory>

namespace store {

class Connection;

// The schema objects, in a new catalogue. Run inside the creating transaction.
void CreateCardIndex(Connection& c);

// At opening: adds what an older catalogue lacks (in one transaction, filling the keys and search
// texts of all cards) and brings queued cards up to date. A file that cannot be written keeps the
// search texts and the queue in the connection's temporary schema, so the program still works;
// the result says whether the sort key column exists in the file.
bool EnsureCardIndex(const std::shared_ptr<Connection>& c);

// Brings every queued card up to date; a no-op when nothing is queued. Throws DbError.
void RefreshCardIndex(Connection& c);

// The statement for a catalogue without the sort key column: the name order by the titles themselves.
QString WithoutSortKey(const QString& statement);

inline constexpr char kSortKeyColumn[] = "kNome";

// The tables that only mirror the cards (search texts and the queue): rebuilt from the cards, never
// recovered row by row.
bool IsCardIndexTable(const QString& table);

// Queues every card, so that the next opening rebuilds all keys and search texts. Throws DbError.
void QueueEveryCard(Connection& c);

}  // namespace store
