/*
 * A fake job interface, a throwaway print database and two PDF probes for the report tests.
 * ScriptedUi overrides every call of report::JobUi it shows: the fields set before a job steer its
 * answers, and the fields it fills are read by the test afterwards. PrintDatabase creates the
 * database file in its own temporary folder and opens one connection, and its rows are added by
 * plain SQL. PdfText and PdfPages run the external pdftotext and pdfinfo programs and read their
 * standard output, so both programs must be on the path.
 */
#pragma once
// Helpers of the report tests: a job interface that answers by script and records what it was asked,
// a print database filled with cards and elements, and the text of a PDF file by page.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "output/report/JobUi.h"
#include "output/report/PageSink.h"
#include "store/Connection.h"
#include "store/Schema.h"

namespace reporttest {

// Each override only counts, stores its arguments or replays a scripted answer, and opens no
// window.
class ScriptedUi : public report::JobUi {
public:
    // askOptions returns this, so false plays a user who cancels the options dialog.
    bool confirmOptions = true;
    std::function<void(report::PrintOptions&)> chooseOptions;  // changes the options like a user
    // Compared with the number of setProgress calls so far. With 2, cancelRequested is false after
    // the first call and true from the second call on. With 0 it is true even before any progress
    // is reported.
    int cancelAtProgress = -1;  // the progress call at which Cancel is pressed; -1 never

    // Both showOutputError and showError append here, so the list alone does not tell which of the
    // two was called.
    QStringList errors;
    QStringList projectErrors;
    int noPrinterMessages = 0;
    int optionDialogs = 0;
    QString optionsText;
    int progressCalls = 0;
    bool progressOpen = false;
    int previews = 0;
    // The last document passed to showPreview; holding the shared pointer keeps it alive for
    // inspection after the job returns.
    std::shared_ptr<report::PreviewDocument> shown;

    // chooseOptions edits the options in place before the scripted answer is returned, just as a
    // user would change fields and then press OK or Cancel.
    bool askOptions(QWidget*, const QString& text, report::PrintOptions& options) override {
        ++optionDialogs;
        optionsText = text;
        if (chooseOptions) chooseOptions(options);
        return confirmOptions;
    }
    void openProgress(QWidget*, const QString& title) override {
        progressOpen = true;
        progressTitle = title;
    }
    QString progressTitle;
    void setProgress(const QString&, int) override { ++progressCalls; }
    // Reads the counters only, so asking more than once does not move the cancel point.
    bool cancelRequested() override { return cancelAtProgress >= 0 && progressCalls >= cancelAtProgress; }
    void closeProgress() override { progressOpen = false; }
    void showPreview(QWidget*, const QString& title,
                     std::shared_ptr<report::PreviewDocument> document) override {
        ++previews;
        previewTitle = title;
        shown = document;
    }
    QString previewTitle;
    void showProjectError(QWidget*, const QString& detail) override { projectErrors << detail; }
    void showOutputError(QWidget*, const QString& detail) override { errors << detail; }
    void showError(QWidget*, const QString& message) override { errors << message; }
    void showNoPrinter(QWidget*) override { ++noPrinterMessages; }
};

// A print database in a temporary folder.
class PrintDatabase {
public:
    // path_ is built from dir_, which works because dir_ is declared first and so is constructed
    // first.
    PrintDatabase() : path_(dir_.filePath("dbPrint.mdb")) {
        store::CreatePrintDatabase(path_, "pw");
        connection_ = store::Connection::Open(path_, "pw");
    }
    // The connection is released before the temporary folder, which is destroyed as the last
    // member, so no handle is still open on the file when the folder is deleted.
    ~PrintDatabase() {
        connection_.reset();
        store::Connection::ReleaseAll();
    }
    const std::shared_ptr<store::Connection>& connection() const { return connection_; }
    QString folder() const { return dir_.path(); }
    // Every card goes in category 1. The text values are placed between single quotes in the
    // statement, so they should not contain a quote character.
    void addCard(int id, const QString& title, const QString& author, const QString& year) {
        connection_->Execute(
            QStringLiteral("INSERT INTO [Schede] ([ID], [IDCategoria], [sMain1], [sDescrizione1], "
                           "[sPrincipali1]) VALUES (%1, 1, '%2', '%3', '%4')")
                .arg(id)
                .arg(title, author, year));
    }
    // Every element is attached to card 1, so cards added with other ids have no elements.
    void addElement(int id, int kind, const QString& title, const QString& length) {
        connection_->Execute(
            QStringLiteral("INSERT INTO [Elementi] ([ID], [IDScheda], [IDTipo], [sElementi1], "
                           "[sElementi2]) VALUES (%1, 1, %2, '%3', '%4')")
                .arg(id)
                .arg(kind)
                .arg(title, length));
    }

private:
    QTemporaryDir dir_;
    QString path_;
    std::shared_ptr<store::Connection> connection_;
};

// The text of one page of a PDF file (0: all pages), by pdftotext in reading order.
inline QString PdfText(const QString& pdf, int page = 0) {
    // -layout keeps the page's columns on the same text line; "-" sends the text to standard
    // output. If the program cannot run, the result is an empty string.
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << pdf << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns -1 when no "Pages:" line is printed, for example when pdfinfo is missing or cannot read
// the file.
inline int PdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace reporttest
