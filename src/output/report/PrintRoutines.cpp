/*
 * Declares record-set rows to a ReportEngine and runs the two print loops. The helpers turn each
 * value into text and a type code, and sbDefineRecordset pushes a row into the engine's
 * declaration slots. sbPrintLabels and sbPrintList each rewind their sets, hand over the chosen
 * printer and start the job. They then print row by row while updating the progress box, end the
 * job, and show or delete the preview files. Both catch database errors, abandon the job and show
 * the error number and description.
 */
#include "PrintRoutines.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPrinterInfo>
#include <cmath>

#include "JobUi.h"
#include "frame/Language.h"
#include "store/DbError.h"
#include "store/RecordSet.h"

namespace report {

namespace {

// The short date of the user's locale, with a four-digit year.
QString DateText(const QDate& date) {
    if (!date.isValid()) return QString();
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // Example: a short format "dd/MM/yy" becomes "dd/MM/yyyy"; a format that already holds "yyyy"
    // is kept as it is.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

QString ValueText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::QDate:
            return DateText(v.toDate());
        case QMetaType::QDateTime:
            return DateText(v.toDateTime().date());
        case QMetaType::Bool:
            // Booleans become fixed English words, not locale text.
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Double:
        case QMetaType::Float:
            // 'g' with 15 significant digits, so 0.1 prints as "0.1" rather than a long binary
            // expansion.
            return QString::number(v.toDouble(), 'g', 15);
        default:
            return v.isNull() ? QString() : v.toString();
    }
}

quint32 ValueType(const QVariant& v) {
    // A null value counts as text whatever its column's type, so it is declared as an empty text.
    if (v.isNull()) return kTypeText;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return kTypeNumeric;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return kTypeDate;
        case QMetaType::Bool:
            return kTypeBoolean;
        default:
            return kTypeText;
    }
}

// Used for fields, whose type comes from the column rather than from the row's value.
quint32 ColumnType(store::FieldType t) {
    switch (t) {
        case store::FieldType::Bool:
            return kTypeBoolean;
        case store::FieldType::Integer:
        case store::FieldType::Real:
            return kTypeNumeric;
        case store::FieldType::Date:
            return kTypeDate;
        default:
            return kTypeText;
    }
}

// A move that may meet "no current record" on an empty set: that is not an error here.
void MoveFirst(store::RecordSet* records) {
    // A null set, such as an absent third set, is skipped.
    if (!records) return;
    try {
        records->moveFirst();
    } catch (const store::DbError& e) {
        // Any other database error goes on to the calling routine's catch.
        if (e.number() != store::err::kNoCurrentRecord) throw;
    }
}

struct Printer {
    QString name;
    QString port;
};

// The printer at the index among the installed ones; none (empty name) when there is no such
// printer. Preview and PDF files need none.
Printer HandOverPrinter(ReportEngine& engine, ProjectKind kind, const QString& projectFile, int index) {
    Printer p;
    const QStringList printers = InstalledPrinters();
    // An index outside the list, whether negative or past the end, leaves name and port empty; the
    // engine is still told, with the empty name.
    if (index >= 0 && index < printers.size()) {
        p.name = printers.at(index);
        // The port is the printer's location as the system reports it.
        p.port = QPrinterInfo::printerInfo(p.name).location();
    }
    engine.setPrinterForProject(kind, projectFile, p.name, 1);
    return p;
}

void ShowDatabaseFailure(ReportEngine& engine, QWidget* owner, const store::DbError& e) {
    // The job is abandoned before the message, so the engine holds no running job after a database
    // error.
    engine.abandonJob();
    engine.ui().showError(owner, QStringLiteral("%1 - %2").arg(e.number()).arg(e.description()));
}

}  // namespace

QString NoPrinterMessage() {
    return frame::LangText(
        QStringLiteral("PRINTPROGRESS"), QStringLiteral("msgNoPrinter"),
        QStringLiteral("No printer is installed. Choose a PDF file or the preview instead."));
}

QString PagesText(int pages) {
    return frame::CountText(QStringLiteral("PRINTPROGRESS"), QStringLiteral("cntPagine"), pages,
                            QStringLiteral("%1 page"), QStringLiteral("%1 pages"));
}

void sbDefineRecordset(ReportEngine& engine, store::RecordSet& records, const QString& table,
                       bool asVariables) {
    // The slots match the columns by position, so indexes.at(i) is the slot of column i.
    const QVector<int>& indexes = engine.declarationSlots(table, records.fieldNames());
    const int n = records.fieldCount();
    for (int i = 0; i < n; ++i) {
        try {
            const QVariant value = records.value(i);
            // Variables take their type from each value, so a null becomes text; fields take
            // theirs from the column.
            if (asVariables)
                engine.defineSlot(indexes.at(i), ValueText(value), ValueType(value), false);
            else
                engine.defineSlot(indexes.at(i), ValueText(value), ColumnType(records.fieldType(i)), true);
        } catch (const store::DbError&) {
            // A column that cannot be read is left out; the others are declared.
        }
    }
}

PrintOutcome sbPrintLabels(int destination, store::RecordSet& cards, const QString& cardTable,
                           store::RecordSet& detail, const QString& detailTable, ReportEngine& engine,
                           const QString& projectFile, QWidget* owner, bool, int printerIndex) {
    try {
        // Both sets are rewound, and an empty set is not an error.
        MoveFirst(&cards);
        MoveFirst(&detail);
        // One label per card: the loop walks the cards; the detail set keeps its first row.
        const int count = cards.recordCount();

        // In this loop the printer variables are declared before startJob.
        const Printer printer = HandOverPrinter(engine, ProjectKind::Label, projectFile, printerIndex);
        engine.defineVariable(QStringLiteral("Printer-Name"), printer.name);
        engine.defineVariable(QStringLiteral("Printer-Port"), printer.port);
        sbDefineRecordset(engine, cards, cardTable, true);
        sbDefineRecordset(engine, detail, detailTable, true);

        const int started = engine.startJob(ProjectKind::Label, projectFile,
                                            destination == 0 ? kDestinationPrinter : destination, 1, owner,
                                            QStringLiteral("Print"));
        if (started == kErrNoPrinter) {
            engine.ui().showNoPrinter(owner);
            return PrintOutcome::Failed;
        }
        if (destination != 0) engine.previewSetTempPath(QString());
        // When the option is refused, the job is ended before returning.
        if (engine.setOption(kOptionPageRange, 2) != kOk) {
            engine.endJob();
            return PrintOutcome::Failed;
        }
        engine.setOption(kOptionStartPosition, kStartAtFirstPosition);

        // At least 1, so the page count below never divides by zero and total is never zero for a
        // nonzero last page.
        const int perPage = std::max(1, engine.itemsPerPage());
        // Whole pages: 30 labels at 21 a sheet fill 2 pages, not 1.
        const int pages = (count + perPage - 1) / perPage;
        const QString boxText = frame::LangText(QStringLiteral("PRINTPROGRESS"),
                                                QStringLiteral("msgEtichette"), QStringLiteral("Labels: %1"))
                                    .arg(PagesText(pages));

        // Cancelling the options dialog ends the job and reports Cancelled.
        if (engine.optionsDialog(owner, boxText) != kOk) {
            engine.endJob();
            return PrintOutcome::Cancelled;
        }
        int last = engine.option(kOptionLastPage);
        // kAllPages sets last to the card count, which is never fewer pages than needed, so total
        // covers every card.
        if (last == kAllPages) last = count;
        // Pages before the first one asked for are laid out but not output, so the loop runs up to
        // the end of the last page.
        const int total = last * perPage;
        QString printerName, port;
        engine.printerInfo(&printerName, &port);

        int counter = 1;
        bool aborted = false;
        // The loop stops at the end of the cards, at total, or at the first failed print.
        while (!cards.eof() && counter <= total && !aborted) {
            sbDefineRecordset(engine, cards, cardTable, true);
            sbDefineRecordset(engine, detail, detailTable, true);
            // Progress is measured against the smaller of total and count. qint64 keeps
            // counter*100 from overflowing, and max(1, ...) covers an empty set. Example: counter
            // 10, total 42, count 30 gives 10*100/30 = 33 percent.
            engine.setBoxText(boxText, int(qint64(counter) * 100 / std::max(1, std::min(total, count))));
            // A negative print() leaves the current card unmoved and ends the loop as aborted.
            if (engine.print() < 0) {
                aborted = true;
            } else {
                cards.moveNext();
                ++counter;
            }
        }
        const bool failed = engine.endJob() < 0;
        if (destination != 0) {
            // The preview is shown only after a full, successful run, but the temporary files are
            // deleted for every non-printer destination.
            if (!aborted && !failed) engine.previewDisplay(projectFile, owner);
            engine.previewDeleteFiles(projectFile);
        }
        // A failed endJob wins over an abort.
        return failed ? PrintOutcome::Failed : aborted ? PrintOutcome::Cancelled : PrintOutcome::Done;
    } catch (const store::DbError& e) {
        ShowDatabaseFailure(engine, owner, e);
        return PrintOutcome::Failed;
    }
}

PrintOutcome sbPrintList(int destination, store::RecordSet& cards, const QString& cardTable,
                         store::RecordSet& detail, const QString& detailTable, ReportEngine& engine,
                         const QString& projectFile, QWidget* owner, bool detailAsVariables,
                         store::RecordSet* third, const QString& thirdTable, int printerIndex) {
    // Declares the current detail row in one place, as variables or as fields depending on
    // detailAsVariables.
    auto declareDetail = [&] { sbDefineRecordset(engine, detail, detailTable, detailAsVariables); };
    try {
        MoveFirst(&cards);
        MoveFirst(&detail);
        // third may be null, and MoveFirst skips it.
        MoveFirst(third);

        const Printer printer = HandOverPrinter(engine, ProjectKind::List, projectFile, printerIndex);
        const int target = destination == 0 ? kDestinationPrinter : destination;
        const int started =
            engine.startJob(ProjectKind::List, projectFile, target, 2, owner, QStringLiteral("Print"));
        if (started == kErrNoPrinter) {
            engine.ui().showNoPrinter(owner);
            return PrintOutcome::Failed;
        }
        // Any other result that is not kOk returns here without endJob.
        if (started != kOk) return PrintOutcome::Failed;  // the project could not be read: the user saw why
        // Unlike in the label loop, the printer variables are declared after the start.
        engine.defineVariable(QStringLiteral("Printer-Name"), printer.name);
        engine.defineVariable(QStringLiteral("Printer-Port"), printer.port);
        sbDefineRecordset(engine, cards, cardTable, true);
        // An empty detail set declares nothing.
        if (!detail.eof()) declareDetail();
        if (third) sbDefineRecordset(engine, *third, thirdTable, true);
        // A second start of the running job changes nothing.
        engine.startJob(ProjectKind::List, projectFile, target, 2, owner, QStringLiteral("Print"));

        MoveFirst(&detail);
        engine.itemsPerTable();
        // rows is read with detail at its first row; it drives both the progress percentage and
        // the list text.
        const int rows = detail.recordCount();
        // All sets are rewound again, and cards and third are declared afresh, so the first page
        // sees their first rows.
        MoveFirst(&cards);
        MoveFirst(&detail);
        MoveFirst(third);
        sbDefineRecordset(engine, cards, cardTable, true);
        if (third) sbDefineRecordset(engine, *third, thirdTable, true);

        const QString listText =
            frame::CountText(QStringLiteral("PRINTPROGRESS"), QStringLiteral("cntRighe"), rows,
                             QStringLiteral("List: %1 row"), QStringLiteral("List: %1 rows"));
        // The first print() opens a page before any row is laid out.
        int result = engine.print();
        int done = 0;
        while (result >= 0 && !detail.eof()) {
            // Progress is done*100/rows, or 0 when the detail set is empty.
            engine.setBoxText(listText, rows > 0 ? done * 100 / rows : 0);
            declareDetail();
            result = engine.printFields();
            // A row that does not fit asks for a new page. The loop prints one and tries the same
            // row's fields again, as often as needed. A failing print() is reported as
            // kErrUserAborted.
            while (result == kRepeatOnNewPage) {
                if (engine.print() < 0) {
                    result = kErrUserAborted;
                    break;
                }
                result = engine.printFields();
            }
            // The detail set advances even after a failure; the outer condition then stops the
            // loop.
            detail.moveNext();
            ++done;
        }
        // printFieldsEnd closes the table and is repeated across new pages for as long as it
        // answers kRepeatOnNewPage.
        if (result >= 0) {
            do {
                result = engine.printFieldsEnd();
            } while (result == kRepeatOnNewPage);
        }
        // On any negative result the job is ended and the temporary files are deleted.
        // kErrUserAborted maps to Cancelled; anything else maps to Failed.
        if (result < 0) {
            engine.endJob();
            engine.previewDeleteFiles(projectFile);
            return result == kErrUserAborted ? PrintOutcome::Cancelled : PrintOutcome::Failed;
        }
        if (engine.endJob() < 0) {
            engine.previewDeleteFiles(projectFile);
            return PrintOutcome::Failed;
        }
        // Only the preview destination is displayed; printer and PDF runs return Done once endJob
        // succeeds.
        if (destination == kDestinationPreview) {
            engine.previewDisplay(projectFile, owner);
            engine.previewDeleteFiles(projectFile);
        }
        return PrintOutcome::Done;
    } catch (const store::DbError& e) {
        ShowDatabaseFailure(engine, owner, e);
        return PrintOutcome::Failed;
    }
}

}  // namespace report
