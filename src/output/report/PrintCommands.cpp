/*
 * Entry points that open the print database and set up a ReportEngine with widget-based job
 * windows. Two of them hand the record sets to the print routines; the designer's preview drives
 * the engine directly. Each command owns its PrintData only for the call, so the connection and
 * both record sets are closed by the time it returns. Database errors thrown while opening or
 * printing are caught here and passed to store::ReportError.
 */
#include "PrintCommands.h"

#include "WidgetJobUi.h"
#include "frame/Folders.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/RecordSet.h"

namespace report {

namespace {

// Members are destroyed in reverse order, so both record sets go before the connection they were
// opened on.
struct PrintData {
    std::shared_ptr<store::Connection> connection;
    std::unique_ptr<store::RecordSet> cards;
    std::unique_ptr<store::RecordSet> detail;
};

PrintData OpenPrintData() {
    const frame::Folders& f = frame::folders();
    PrintData d;
    d.connection = store::Connection::Open(f.printDatabase, f.databasePassword);
    // Each set reads its whole table.
    d.cards = std::make_unique<store::RecordSet>(d.connection, QStringLiteral("SELECT * FROM [Schede]"));
    d.detail = std::make_unique<store::RecordSet>(d.connection, QStringLiteral("SELECT * FROM [Elementi]"));
    return d;
}

// The title of the print database's first card, when `alone` only if it is the only one.
QString FirstCardTitle(store::RecordSet& cards, bool alone) {
    // With alone set, any count other than one gives an empty title, which the callers take as
    // "use the given name".
    if (cards.eof() || (alone && cards.recordCount() != 1)) return QString();
    cards.moveFirst();
    return cards.text(QStringLiteral("sMain1"));
}

}  // namespace

PrintOutcome PrintLabels(const QString& projectFile, QWidget* owner, const QString& name) {
    WidgetJobUi ui;
    ReportEngine engine(ui);
    try {
        PrintData d = OpenPrintData();
        // The label of one card is named after the card.
        const QString one = FirstCardTitle(*d.cards, true);
        // Example: a single card titled X names the document X; with two or more cards `name` is
        // used.
        engine.setDocumentName(one.isEmpty() ? name : one);
        return sbPrintLabels(kDestinationPreview, *d.cards, QStringLiteral("Schede"), *d.detail,
                             QStringLiteral("Elementi"), engine, projectFile, owner, false, 0);
    } catch (const store::DbError& e) {
        store::ReportError(e);
        return PrintOutcome::Failed;
    }
}

PrintOutcome PrintList(const QString& projectFile, QWidget* owner, const QString& name) {
    WidgetJobUi ui;
    ReportEngine engine(ui);
    try {
        PrintData d = OpenPrintData();
        // The card's list is named after the card.
        engine.setDocumentName(name.isEmpty() ? FirstCardTitle(*d.cards, false) : name);
        return sbPrintList(kDestinationPreview, *d.cards, QStringLiteral("Schede"), *d.detail,
                           QStringLiteral("Elementi"), engine, projectFile, owner, true, nullptr, QString(),
                           0);
    } catch (const store::DbError& e) {
        store::ReportError(e);
        return PrintOutcome::Failed;
    }
}

void PreviewProject(const Project& project, QWidget* owner) {
    WidgetJobUi ui;
    ReportEngine engine(ui);
    try {
        PrintData d = OpenPrintData();
        const QString cards = QStringLiteral("Schede"), detail = QStringLiteral("Elementi");
        // The first row of each non-empty set is declared before the job starts.
        if (!d.cards->eof()) sbDefineRecordset(engine, *d.cards, cards, true);
        if (!d.detail->eof()) sbDefineRecordset(engine, *d.detail, detail, true);
        // When the job does not start, the function returns without endJob and without a preview.
        if (engine.startJob(project, project.title, kDestinationPreview, owner, project.title) != kOk) return;
        if (project.kind == ProjectKind::Label) {
            // One print() per card. A negative result stops the labels, but the job is still ended
            // and shown.
            for (; !d.cards->eof(); d.cards->moveNext()) {
                sbDefineRecordset(engine, *d.cards, cards, true);
                if (engine.print() < 0) break;
            }
        } else {
            // print() is called once before the rows. A row answered with kRepeatOnNewPage gets
            // one more page and one more try at its fields.
            int result = engine.print();
            for (; result >= 0 && !d.detail->eof(); d.detail->moveNext()) {
                sbDefineRecordset(engine, *d.detail, detail, true);
                result = engine.printFields();
                if (result == kRepeatOnNewPage && engine.print() >= 0) result = engine.printFields();
            }
        }
        engine.endJob();
        engine.previewDisplay(project.title, owner);
        engine.previewDeleteFiles(QString());
    } catch (const store::DbError& e) {
        // The job is abandoned rather than ended, so no preview is shown.
        engine.abandonJob();
        store::ReportError(e);
    }
}

}  // namespace report
