#include "CardLookup.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "TocMath.h"
#include "TocReaders.h"
#include "card/CardFields.h"
#include "card/frmScheda.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "ui/MsgDialogs.h"

namespace cddb {

CardLookupSettings ReadCardLookupSettings(const QString& userConfigFile) {
    CardLookupSettings s;
    s.server = frame::GetINI("CFG", "cddb_server", QString::fromLatin1(kDefaultCddbServer), userConfigFile)
                   .trimmed();
    if (s.server.isEmpty()) s.server = QString::fromLatin1(kDefaultCddbServer);
    s.account =
        frame::GetINI("CFG", "cddb_account", QString::fromLatin1(kDefaultCddbAccount), userConfigFile);
    s.folder = frame::GetINI("CFG", "cddb_folder", QString(), userConfigFile).trimmed();
    s.submit = frame::GetINIInt("CFG", "cddb_submit", 0, userConfigFile) == 1;
    return s;
}

void ConfigureForCard(uCDDBClient& client, const CardLookupSettings& settings) {
    client.AppName = ProgramTitle();
    client.AppVersion = ProgramVersion();
    client.CDDBInterface = kInterfaceAuto;
    client.CDDBMode = 0;
    client.UseFirstMatch = true;
    client.AllowSubmission = settings.submit;
    client.CDDBServer = settings.server;
    // The address is kept only when it passes the check; an empty setting leaves none.
    client.clearEmailAddress();
    client.setEmailAddress(settings.account);
    client.QueryLocalDatabase = !settings.folder.isEmpty();
    client.CDDBFilePath = settings.folder;
}

CardAlbum AlbumForCard(const uCDDBClient& client) {
    CardAlbum a;
    a.title = client.GetAlbumName();
    a.year = client.GetAlbumYear();
    a.artist = client.GetArtistName();
    a.genre = client.GetAlbumGenre();
    a.medium = QStringLiteral("CD");
    a.playingTime = SecondsToTimeString(client.GetAlbumLength());
    for (int i = 1; i <= client.GetAlbumTracks(); ++i)
        a.tracks.append({client.GetTrackName(i), QString(), QString(),
                         SecondsToTimeString(client.GetTrackTime(i)), QString::number(i), QString(),
                         QString(), QString()});
    return a;
}

static void SetField(card::frmScheda* card, const QString& control, int index, const QString& text) {
    for (const card::FieldSpec& spec : card::FieldTable()) {
        if (spec.control != control || spec.index != index) continue;
        QWidget* box = card->binding().control(spec.column);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setText(text);
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            lines->setPlainText(text);
        return;
    }
}

void FillCard(card::frmScheda* card, const CardAlbum& album) {
    SetField(card, "txtMain1", -1, album.title);
    SetField(card, "txtPrincipali", 2, album.year);
    SetField(card, "txtDescrizione", 0, album.artist);
    SetField(card, "txtDescrizione", 1, album.genre);
    SetField(card, "txtDescrizione", 2, album.medium);
    SetField(card, "txtDescrizione", 4, album.playingTime);
    card->list(1)->clear();
    for (const QStringList& row : album.tracks) card->appendElementRow(1, row, false);
    card->sbMenu();
}

CardLookup::CardLookup(card::frmScheda* card) : QObject(card), card_(card) {
    findDrive_ = GetCDDrive;
    readToc_ = [this](const QString& drive) { return client_.GetMediaTOC(drive); };
    showError_ = [](const QString& message, const QString& extra) { ui::MsgError(message, extra); };
    // What went wrong on the way (no server, no local folder, no e-mail address, a broken answer)
    // goes under the no-match message, so the user can tell it from a disc nobody knows.
    connect(&client_, &uCDDBClient::ProtocolError, this,
            [this](const QString& description, int) { problem_ = description; });
}

bool CardLookup::eventFilter(QObject* watched, QEvent* event) {
    // While the lookup runs, the card window takes no input; other windows (the CDDB windows) do.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == card_)
                return true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CardLookup::run() {
    if (busy_) return;
    busy_ = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    ConfigureForCard(client_, ReadCardLookupSettings(frame::folders().userConfig));
    const QString toc = readToc_(findDrive_());
    const auto message = [this](const QString& text, const QString& reason) {
        QApplication::restoreOverrideCursor();
        showError_(text, reason.isEmpty() ? card_->windowTitle() : card_->windowTitle() + '\n' + reason);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    if (toc.isEmpty()) message(frame::errCDError, {});
    problem_.clear();
    const int count = client_.LookupMediaByToc(toc);
    if (count == 0)
        message(frame::errCDDBNoMatch, problem_);
    else
        FillCard(card_, AlbumForCard(client_));

    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    busy_ = false;
    emit finished(count);
}

}  // namespace cddb
