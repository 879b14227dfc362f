/*
 * Turns a failed ExportResult into the error dialog's message and extra text, then shows it. The
 * status picks a MSGERROR key in the language file, and the extra lines give the path, the missed
 * file names and the system's reason.
 */
#include "ExportFailure.h"

#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"

namespace output::html {

QString FailureKey(ExportResult::Status status) {
    using Status = ExportResult::Status;
    switch (status) {
        case Status::Done:
            return {};
        case Status::NoTemplatePage:
            return QStringLiteral("errHtmlModello");
        case Status::TemplateFolder:
            return QStringLiteral("errOrigDest");
        case Status::FolderNotCreated:
            return QStringLiteral("errHtmlCartella");
        case Status::PageNotWritten:
            return QStringLiteral("errHtmlScrittura");
        case Status::FilesNotCopied:
            return QStringLiteral("errHtmlCopia");
    }
    return {};
}

FailureText ExportFailureText(const ExportResult& result, const QString& windowCaption) {
    if (result.ok()) return {};
    // A page folder among the templates shows frame::errOrigDest with the window caption instead
    // of a keyed text and file lines.
    if (result.status == ExportResult::Status::TemplateFolder) return {frame::errOrigDest, windowCaption};
    FailureText text;
    const QString languageFile = frame::folders().languageFile;
    // Without a language file the message stays empty, but the extra lines are still filled.
    if (!languageFile.isEmpty())
        text.message =
            frame::GetINI(QStringLiteral("MSGERROR"), FailureKey(result.status), QString(), languageFile);
    QStringList extra;
    extra << result.path;
    for (const QString& name : result.missed) extra << name;
    if (!result.reason.isEmpty()) extra << result.reason;
    // For example, a folder, two missed files and a reason give four lines separated by CR LF,
    // with the folder first.
    text.extra = extra.join(QStringLiteral("\r\n"));
    return text;
}

void ShowExportFailure(const ExportResult& result, const QString& windowCaption) {
    if (result.ok()) return;
    const FailureText text = ExportFailureText(result, windowCaption);
    ui::MsgError(text.message, text.extra);
}

}  // namespace output::html
