/*
 * Walks the rows of one SELECT statement forward and back with a cursor of BOF, EOF and a current
 * position. For a plain "SELECT * FROM [table]" statement it also lets rows be added, edited and
 * deleted through a field buffer. The engine's statement only steps forward, so stepTo runs it
 * again from its first row, or from an OFFSET when the order ends with the row's key, whenever a
 * move goes behind the row it stands on. Moves, reads and counts compare the connection's
 * generation with the one taken at the last restart and start over when it has changed. An edit
 * runs addNew or edit, then setValue, then update or cancelUpdate.
 */
#include "RecordSet.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

#include "CardIndex.h"
#include "DbError.h"
#include "SqlText.h"
#include "TextFold.h"

namespace store {
namespace {

// The checks run in order, so "DATETIME" is a Date before the INT test is reached; "VARCHAR(50)"
// is Text, and a column with no declared type (an expression) is Other.
FieldType typeOf(const char* declared) {
    if (!declared) return FieldType::Other;
    const QString t = QString::fromLatin1(declared).toUpper();
    if (t.contains("DATE") || t.contains("TIME")) return FieldType::Date;
    if (t.contains("BOOL") || t.contains("YESNO")) return FieldType::Bool;
    if (t.contains("INT")) return FieldType::Integer;
    if (t.contains("REAL") || t.contains("DOUB") || t.contains("FLOA")) return FieldType::Real;
    if (t.contains("CHAR") || t.contains("TEXT") || t.contains("CLOB")) return FieldType::Text;
    return FieldType::Other;
}

QString bracket(const QString& name) {
    return '[' + name + ']';
}

// The statement's text before its own ORDER BY (one outside brackets, quotes and parentheses), or all of
// it when it has none: counting rows needs no order, and sorting a large category only to count it
// would cost as much as the list itself.
QString withoutOrder(const QString& sql) {
    // Parentheses are counted so that an ORDER BY inside a subquery is not taken for the
    // statement's own.
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'[' || c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c == u'[' ? QChar(u']') : c, i + 1);
            // A quote or bracket without its closing partner stops the scan, and the whole
            // statement is kept.
            if (close < 0) break;
            i = close;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (i == 0 || !sql[i - 1].isLetterOrNumber()) &&
                   QStringView(sql).mid(i, 5).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0) {
            static const QRegularExpression orderBy(QStringLiteral("^ORDER\\s+BY\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // The pattern needs BY after ORDER, so an unbracketed name like Orders is not cut;
            // "WHERE x = 1 ORDER BY y" gives "WHERE x = 1 ".
            if (orderBy.match(QStringView(sql).mid(i)).hasMatch()) return sql.left(i);
        }
    }
    return sql;
}

DbError typeMismatch(const QString& field) {
    return DbError(err::kTypeMismatch, QStringLiteral("Data type mismatch in field '%1'.").arg(field));
}

}  // namespace

// Only prepares the statement; the first row is read on the first move or read, through start.
RecordSet::RecordSet(std::shared_ptr<Connection> connection, const QString& statement)
    : connection_(std::move(connection)), statement_(statement) {
    prepare();
    restart();
}

// Runs once; when the statement has no rows, the position and flags stay as they were.
void RecordSet::start() {
    if (started_) return;
    started_ = true;
    if (stepTo(0)) {
        pos_ = 0;
        bof_ = eof_ = false;
    }
}

RecordSet::~RecordSet() {
    sqlite3_finalize(stmt_);
}

void RecordSet::prepare() {
    // "SELECT * FROM [table]" with nothing but a condition and an order behind it can be updated;
    // the row number is read along as a hidden first column to find the row again.
    static const QRegularExpression simple(
        QStringLiteral(
            "^\\s*SELECT\\s+\\*\\s+FROM\\s+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?(\\s+(WHERE|ORDER)\\b.*)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString sql = TranslateStatement(connection_->HasSortKey() ? statement_ : WithoutSortKey(statement_));
    const auto m = simple.match(sql);
    // A match makes the set updatable: "SELECT * FROM [Books] WHERE x ORDER BY y" becomes "SELECT
    // rowid, * FROM [Books] WHERE x ORDER BY y", and offset_ 1 hides the rowid from field numbers.
    if (m.hasMatch()) {
        table_ = m.captured(1);
        offset_ = 1;
        sql = QStringLiteral("SELECT rowid, * FROM ") + bracket(table_) + m.captured(2);
        // Texts that the catalogue's order holds equal ("eco", "Eco") come in the order of their rows, in
        // the sort's direction, as they did when the order was stored in the title index.
        static const QRegularExpression byText(
            QStringLiteral("ORDER\\s+BY\\s+\\[s[A-Z]\\w*\\]\\s+COLLATE\\s+%1(?:\\s+(ASC|DESC))?\\s*$")
                .arg(QLatin1String(kTextOrderCollation)),
            QRegularExpression::CaseInsensitiveOption);
        const auto order = byText.match(sql);
        // "ORDER BY [sTitle] COLLATE ... DESC" gains ", rowid DESC", which gives equal texts a
        // fixed order between runs.
        if (order.hasMatch()) sql += QStringLiteral(", rowid ") + order.captured(1);
        // The count is built only from the table and its condition, with the order cut off.
        countSql_ = QStringLiteral("SELECT COUNT(*) FROM ") + bracket(table_) + withoutOrder(m.captured(2));
        // An order that ends with the row's own key is the same whole order with an OFFSET, so a long
        // move forward can leave the engine to skip the rows (through the order's index, without
        // reading them) instead of stepping through each.
        static const QRegularExpression byKey(
            QStringLiteral("\\bORDER\\s+BY\\b.*(\\[ID\\]|\\browid)(\\s+(ASC|DESC))?\\s*$"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
        // A statement with its own LIMIT is excluded because restartAt appends "LIMIT -1 OFFSET n"
        // to it.
        canSkip_ = byKey.match(sql).hasMatch() && !limit.match(sql).hasMatch();
    }
    // The text is kept without any OFFSET; restartAt and the fallback count build on it.
    sql_ = sql.toUtf8();
    const QByteArray& utf8 = sql_;
    const int rc =
        sqlite3_prepare_v2(connection_->handle(), utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) connection_->Throw(rc);
    // The engine prepares text holding no statement (blank or only a comment) without error but
    // with a null handle.
    if (!stmt_) throw DbError(err::kSyntax, QStringLiteral("The statement is empty."));
    const int columns = sqlite3_column_count(stmt_);
    // Names and types begin after the hidden rowid, so field i is statement column i + offset_.
    for (int i = offset_; i < columns; ++i) {
        names_ << QString::fromUtf8(sqlite3_column_name(stmt_, i));
        types_.push_back(typeOf(sqlite3_column_decltype(stmt_, i)));
    }
}

// For first 500 the text becomes sql_ + " LIMIT -1 OFFSET 500" (-1 puts no limit on the rows); for
// 0 it is sql_ as it stands. The old statement is finalized only after the new one is prepared, so
// a failed prepare leaves the previous one in use.
void RecordSet::restartAt(int first) {
    if (first != base_) {
        const QByteArray sql = first > 0 ? sql_ + " LIMIT -1 OFFSET " + QByteArray::number(first) : sql_;
        sqlite3_stmt* moved = nullptr;
        const int rc =
            sqlite3_prepare_v2(connection_->handle(), sql.constData(), int(sql.size()), &moved, nullptr);
        if (rc != SQLITE_OK) connection_->Throw(rc);
        sqlite3_finalize(stmt_);
        stmt_ = moved;
        base_ = first;
    }
    restart();
}

// Puts the statement back before the row at base_ and notes the connection's generation, which
// syncWithConnection compares against.
void RecordSet::restart() {
    sqlite3_reset(stmt_);
    stepped_ = 0;
    atEnd_ = false;
    generation_ = connection_->Generation();
}

// Leaves the statement standing on row index, counted from the start of the whole result, and
// returns false when there are fewer rows.
bool RecordSet::stepTo(int index) {
    constexpr int kSkip = 64;             // a move forward longer than this lets the engine skip the rows
    // With base_ 100 and stepped_ 3 the statement stands on row 102; with stepped_ 0 it stands
    // before row 100.
    const int on = base_ + stepped_ - 1;  // the row the statement stands on
    // After the engine has returned its end, even the row it stood on cannot be read again, so
    // index == on also needs a restart.
    const bool behind = index < base_ || index < on || (atEnd_ && index <= on);
    // Standing on row 10 and asked for row 200, the gap of 190 exceeds kSkip, so the statement
    // restarts at OFFSET 200 rather than stepping 190 times.
    const bool far = canSkip_ && index - std::max(on, base_ - 1) > kSkip;
    if (behind || far) restartAt(canSkip_ && index > kSkip ? index : 0);
    while (base_ + stepped_ - 1 < index) {
        if (atEnd_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            ++stepped_;
        } else if (rc == SQLITE_DONE) {
            atEnd_ = true;
            return false;
        } else {
            sqlite3_reset(stmt_);
            stepped_ = 0;
            connection_->Throw(rc);
        }
    }
    return true;
}

void RecordSet::syncWithConnection() {
    if (generation_ == connection_->Generation()) return;
    restart();
    // A count of -1 makes recordCount ask the engine again.
    count_ = -1;
}

void RecordSet::moveFirst() {
    started_ = true;
    if (mode_ != EditMode::None) cancelUpdate();
    syncWithConnection();
    deleted_ = false;
    const bool any = stepTo(0);
    // An empty result leaves pos_ at -1 with both BOF and EOF set.
    pos_ = any ? 0 : -1;
    bof_ = eof_ = !any;
}

void RecordSet::moveNext() {
    start();
    if (eof_) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    if (mode_ != EditMode::None) cancelUpdate();
    syncWithConnection();
    // After a delete the rows have closed up: the successor stands at the deleted row's place.
    const int next = deleted_ ? pos_ : pos_ + 1;
    deleted_ = false;
    if (stepTo(next)) {
        pos_ = next;
        bof_ = false;
    } else {
        // Running off the end leaves pos_ one past the last row; on an empty set BOF is set as
        // well.
        pos_ = next;
        eof_ = true;
        if (next == 0) bof_ = true;
    }
}

void RecordSet::movePrevious() {
    start();
    if (bof_) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    if (mode_ != EditMode::None) cancelUpdate();
    syncWithConnection();
    deleted_ = false;
    // Going back from the first row ends at BOF without touching the statement.
    if (pos_ <= 0) {
        pos_ = -1;
        bof_ = true;
        return;
    }
    --pos_;
    // EOF is set if the row is no longer there because the set has shrunk.
    eof_ = !stepTo(pos_);
}

void RecordSet::moveLast() {
    started_ = true;
    // recordCount also brings the set up to date with the connection, so no separate sync call is
    // needed before stepping.
    const int n = recordCount();
    if (n == 0) {
        moveFirst();
        return;
    }
    if (mode_ != EditMode::None) cancelUpdate();
    deleted_ = false;
    pos_ = n - 1;
    bof_ = false;
    eof_ = !stepTo(pos_);
}

void RecordSet::move(int rows) {
    start();
    if (rows == 0) return;
    if (mode_ != EditMode::None) cancelUpdate();
    syncWithConnection();
    // After a delete, pos_ still names the deleted row's place, now held by its successor;
    // deleting row 5 and moving 1 lands on 5.
    const int target = (deleted_ ? pos_ - 1 : pos_) + rows;
    deleted_ = false;
    if (target < 0) {
        pos_ = -1;
        bof_ = true;
        eof_ = false;
        // A target before the first row leaves the set at BOF and then throws.
        throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    }
    pos_ = target;
    bof_ = false;
    // A target past the last row keeps pos_ there and sets EOF without throwing.
    eof_ = !stepTo(target);
}

int RecordSet::recordCount() {
    syncWithConnection();
    // The count is cached until the generation changes or requery runs.
    if (count_ >= 0) return count_;
    sqlite3_stmt* counter = nullptr;
    // A statement that did not match the simple pattern is counted by wrapping it whole, its order
    // included.
    const QByteArray sql = countSql_.isEmpty() ? "SELECT COUNT(*) FROM (" + sql_ + ")" : countSql_.toUtf8();
    int rc = sqlite3_prepare_v2(connection_->handle(), sql.constData(), -1, &counter, nullptr);
    if (rc != SQLITE_OK) connection_->Throw(rc);
    rc = sqlite3_step(counter);
    count_ = rc == SQLITE_ROW ? sqlite3_column_int(counter, 0) : 0;
    sqlite3_finalize(counter);
    if (rc != SQLITE_ROW) connection_->Throw(rc);
    return count_;
}

int RecordSet::fieldIndex(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RecordSet::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(err::kItemNotFound,
                      QStringLiteral("Item '%1' not found in this collection.").arg(name));
    return i;
}

void RecordSet::requireCurrent() const {
    // A deleted row is reported as deleted before any BOF or EOF check.
    if (deleted_) throw DbError(err::kRecordDeleted, QStringLiteral("Record is deleted."));
    if (eof_ || bof_) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
}

void RecordSet::requireUpdatable() const {
    if (!updatable())
        throw DbError(err::kReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

// Integers that fit 32 bits come back as int, larger ones such as 3000000000 as qint64, and any
// non-zero value in a Bool field as true; Date text goes through StoredToDate, and blobs come back
// as bytes.
QVariant RecordSet::columnValue(int i) const {
    const int c = i + offset_;
    switch (sqlite3_column_type(stmt_, c)) {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(stmt_, c);
            if (types_[i] == FieldType::Bool) return QVariant(v != 0);
            if (v >= INT32_MIN && v <= INT32_MAX) return QVariant(int(v));
            return QVariant(v);
        }
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, c));
        case SQLITE_TEXT: {
            const QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                                                sqlite3_column_bytes(stmt_, c));
            if (types_[i] == FieldType::Date) return StoredToDate(s);
            return s;
        }
        default:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, c)),
                              sqlite3_column_bytes(stmt_, c));
    }
}

QVariant RecordSet::value(int i) {
    if (i < 0 || i >= fieldCount())
        throw DbError(err::kItemNotFound, QStringLiteral("Item not found in this collection."));
    // While editing, the buffer answers, unsaved changes included, and the statement is not
    // touched.
    if (mode_ != EditMode::None) return buffer_[i];
    start();
    requireCurrent();
    syncWithConnection();
    // The statement is stepped back to pos_ because a restart or another read may have left it
    // elsewhere.
    if (!stepTo(pos_)) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    return columnValue(i);
}

QVariant RecordSet::value(const QString& name) {
    return value(requireField(name));
}

void RecordSet::setValue(const QString& name, const QVariant& v) {
    const int i = requireField(name);
    if (mode_ == EditMode::None)
        throw DbError(err::kUpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    buffer_[i] = v;
    // Only fields marked here are written by update.
    changed_[i] = true;
}

void RecordSet::addNew() {
    requireUpdatable();
    if (mode_ != EditMode::None) cancelUpdate();
    mode_ = EditMode::Add;
    // A new row starts with every field null and needs no current row; a pending edit is dropped
    // first.
    buffer_.assign(names_.size(), QVariant());
    changed_.assign(names_.size(), false);
}

void RecordSet::edit() {
    start();
    requireUpdatable();
    requireCurrent();
    syncWithConnection();
    if (!stepTo(pos_)) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    buffer_.clear();
    for (int i = 0; i < fieldCount(); ++i) buffer_.push_back(columnValue(i));
    changed_.assign(names_.size(), false);
    // Column 0 is the hidden rowid; it is kept so update can find the row again.
    editRow_ = sqlite3_column_int64(stmt_, 0);
    mode_ = EditMode::Edit;
}

void RecordSet::cancelUpdate() {
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

void RecordSet::bindValue(sqlite3_stmt* stmt, int slot, int field, const QVariant& v) const {
    const QString& name = names_[field];
    // Null or invalid values bind as NULL whatever the field's type.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, slot);
        return;
    }
    switch (types_[field]) {
        case FieldType::Date: {
            QString stored = DateToStored(v);
            // Text that DateToStored cannot convert is read first in the stored form, then as
            // month/day/year; blank text binds NULL, and anything still unread is a type mismatch.
            if (stored.isEmpty() && v.typeId() == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.isEmpty()) {
                    sqlite3_bind_null(stmt, slot);
                    return;
                }
                stored = DateToStored(StoredToDate(s));
                if (stored.isEmpty())
                    stored = DateToStored(QDate::fromString(s, QStringLiteral("MM/dd/yyyy")));
            }
            if (stored.isEmpty()) throw typeMismatch(name);
            const QByteArray b = stored.toUtf8();
            sqlite3_bind_text(stmt, slot, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case FieldType::Bool:
            // True is stored as -1, false as 0.
            sqlite3_bind_int(stmt, slot, v.toBool() ? -1 : 0);
            return;
        case FieldType::Integer: {
            // Blank text in a number field binds NULL; other text that is not a number is a type
            // mismatch.
            if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) {
                sqlite3_bind_null(stmt, slot);
                return;
            }
            bool ok = false;
            const qlonglong n = v.toLongLong(&ok);
            if (!ok) throw typeMismatch(name);
            sqlite3_bind_int64(stmt, slot, n);
            return;
        }
        case FieldType::Real: {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok) throw typeMismatch(name);
            sqlite3_bind_double(stmt, slot, d);
            return;
        }
        default: {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(stmt, slot, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
}

void RecordSet::update() {
    if (mode_ == EditMode::None)
        throw DbError(err::kUpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    std::vector<int> fields;
    for (int i = 0; i < fieldCount(); ++i)
        if (changed_[i]) fields.push_back(i);
    QString sql;
    if (mode_ == EditMode::Add) {
        // A new row with no field set is inserted with the table's default values.
        if (fields.empty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(bracket(table_));
        } else {
            QStringList cols, marks;
            for (int f : fields) {
                cols << bracket(names_[f]);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(bracket(table_), cols.join(", "), marks.join(", "));
        }
    } else {
        // An edit with no field changed ends without writing.
        if (fields.empty()) {
            cancelUpdate();
            return;
        }
        QStringList sets;
        for (int f : fields) sets << bracket(names_[f]) + " = ?";
        // The changed fields take slots 1 to n in order and the rowid takes slot n + 1; with two
        // changed fields the rowid is bound to slot 3.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(bracket(table_), sets.join(", "));
    }
    sqlite3_stmt* write = connection_->Prepared(sql.toUtf8());
    int slot = 1;
    for (int f : fields) bindValue(write, slot++, f, buffer_[f]);
    if (mode_ == EditMode::Edit) sqlite3_bind_int64(write, slot, editRow_);
    const int rc = sqlite3_step(write);
    sqlite3_reset(write);
    connection_->NoteWrite();
    // A failed write throws before cancelUpdate, so the buffer and its changes stay and update can
    // be called again.
    if (rc != SQLITE_DONE) connection_->Throw(rc);
    // The row last written: the engine's new rowid for an insert, the edited rowid otherwise.
    lastModified_ = mode_ == EditMode::Add ? sqlite3_last_insert_rowid(connection_->handle()) : editRow_;
    cancelUpdate();
    connection_->AfterWrite();
}

void RecordSet::deleteRecord() {
    start();
    requireUpdatable();
    requireCurrent();
    if (mode_ != EditMode::None) cancelUpdate();
    syncWithConnection();
    if (!stepTo(pos_)) throw DbError(err::kNoCurrentRecord, QStringLiteral("No current record."));
    // The row is found by its hidden rowid, not by its position.
    const qint64 row = sqlite3_column_int64(stmt_, 0);
    sqlite3_stmt* del = nullptr;
    const QByteArray sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(bracket(table_)).toUtf8();
    int rc = sqlite3_prepare_v2(connection_->handle(), sql.constData(), -1, &del, nullptr);
    if (rc != SQLITE_OK) connection_->Throw(rc);
    sqlite3_bind_int64(del, 1, row);
    rc = sqlite3_step(del);
    sqlite3_finalize(del);
    connection_->NoteWrite();
    if (rc != SQLITE_DONE) connection_->Throw(rc);
    // pos_ stays on the deleted row's place, and reads and edits report it as deleted until the
    // next move.
    deleted_ = true;
    connection_->AfterWrite();
}

// Starts over whether or not the generation has changed: any edit is dropped, the count is cleared
// and the set stands on its first row again.
void RecordSet::requery() {
    started_ = true;
    cancelUpdate();
    restart();
    count_ = -1;
    deleted_ = false;
    const bool any = stepTo(0);
    pos_ = any ? 0 : -1;
    bof_ = eof_ = !any;
}

}  // namespace store
