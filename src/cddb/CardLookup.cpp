/*
 * Reads the CD lookup settings from the user configuration file, sets up a uCDDBClient with them,
 * looks up the disc in the drive and writes the match into the card window's boxes and element
 * list. CardLookup::run drives the whole path: it blocks input to the card, finds the drive, reads
 * the table of contents, asks the client, converts the answer with AlbumForCard, optionally asks
 * before overwriting, then calls FillCard. The drive finder, TOC reader, error box and
 * confirmation are std::function hooks that the constructor fills with the real calls. The
 * client's ProtocolError signal feeds problem_, which is shown under a no-match message.
 */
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

// Every value comes from section "CFG". The server and MusicBrainz addresses fall back to their
// defaults even when the stored value is only spaces, because the check follows trimming. The
// account is not trimmed, and an empty stored account stays empty.
CardLookupSettings ReadCardLookupSettings(const QString& userConfigFile) {
    CardLookupSettings s;
    s.server = frame::GetINI("CFG", "cddb_server", QString::fromLatin1(kDefaultCddbServer), userConfigFile)
                   .trimmed();
    if (s.server.isEmpty()) s.server = QString::fromLatin1(kDefaultCddbServer);
    s.account =
        frame::GetINI("CFG", "cddb_account", QString::fromLatin1(kDefaultCddbAccount), userConfigFile);
    s.folder = frame::GetINI("CFG", "cddb_folder", QString(), userConfigFile).trimmed();
    // Only exactly 1 turns submission on; 2, -1 or a missing key leave it off.
    s.submit = frame::GetINIInt("CFG", "cddb_submit", 0, userConfigFile) == 1;
    s.musicBrainzServer = frame::GetINI("CFG", "musicbrainz_server",
                                        QString::fromLatin1(kDefaultMusicBrainzServer), userConfigFile)
                              .trimmed();
    if (s.musicBrainzServer.isEmpty()) s.musicBrainzServer = QString::fromLatin1(kDefaultMusicBrainzServer);
    s.source =
        frame::GetINIInt("CFG", "cddb_source", uCDDBClient::kSourceCddbThenMusicBrainz, userConfigFile);
    // A stored source outside the client's constants, such as 5 or -1, becomes the
    // CDDB-then-MusicBrainz default.
    if (s.source < uCDDBClient::kSourceCddb || s.source > uCDDBClient::kSourceCddbThenMusicBrainz)
        s.source = uCDDBClient::kSourceCddbThenMusicBrainz;
    return s;
}

void ConfigureForCard(uCDDBClient& client, const CardLookupSettings& settings) {
    client.AppName = ProgramTitle();
    client.AppVersion = ProgramVersion();
    client.CDDBInterface = kInterfaceAuto;
    // A user who offers to send unknown discs means it: entries are stored, not tried out.
    client.CDDBMode = settings.submit ? 1 : 0;
    client.UseFirstMatch = true;
    client.AllowSubmission = settings.submit;
    client.Source = settings.source;
    client.MusicBrainzServer = settings.musicBrainzServer;
    client.CDDBServer = settings.server;
    // The address is kept only when it passes the check; an empty setting leaves none.
    client.clearEmailAddress();
    client.setEmailAddress(settings.account);
    client.QueryLocalDatabase = false;
    // Caching is tied to the folder setting: an empty folder turns it off and leaves CDDBFilePath
    // empty.
    client.CacheToFolder = !settings.folder.isEmpty();
    client.CDDBFilePath = settings.folder;
}

// Tracks are numbered from 1 to GetAlbumTracks(), and each row has eight columns with the name at
// 0, the length at 3 and the number at 4. For example, a 12-track disc gives 12 rows numbered "1"
// to "12", and a disc with no tracks gives an empty list.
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

// Uses the first FieldTable entry whose control and index both match. It writes only into a
// QLineEdit or QPlainTextEdit, so another widget type, or a pair with no entry, changes nothing.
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

// Returns an empty string when no entry matches or the bound widget is neither editor type, so
// WouldOverwrite treats such boxes as empty.
static QString GetField(card::frmScheda* card, const QString& control, int index) {
    for (const card::FieldSpec& spec : card::FieldTable()) {
        if (spec.control != control || spec.index != index) continue;
        QWidget* box = card->binding().control(spec.column);
        if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return lines->toPlainText();
        return {};
    }
    return {};
}

// The six pairs must match those FillCard writes. A box counts only when it holds non-blank text
// that differs from the disc's value: "1999" against a disc year of "1999" does not count, "   "
// does not, and "2001" does.
bool WouldOverwrite(card::frmScheda* card, const CardAlbum& album) {
    const struct {
        const char* control;
        int index;
        const QString& value;
    } fields[] = {
        {"txtMain1", -1, album.title},       {"txtPrincipali", 2, album.year},
        {"txtDescrizione", 0, album.artist}, {"txtDescrizione", 1, album.genre},
        {"txtDescrizione", 2, album.medium}, {"txtDescrizione", 4, album.playingTime},
    };
    for (const auto& f : fields) {
        const QString now = GetField(card, f.control, f.index);
        if (!now.trimmed().isEmpty() && now != f.value) return true;
    }
    // Any element row counts whatever it holds, because FillCard clears list 1 entirely.
    return card->list(1)->topLevelItemCount() > 0;
}

// Takes errCDNoDrive from section MSGERROR of the language file, and uses the English text when
// there is no language file or the key is empty.
QString NoDriveMessage() {
    const QString file = frame::folders().languageFile;
    const QString text =
        file.isEmpty() ? QString() : frame::GetINI("MSGERROR", "errCDNoDrive", QString(), file);
    return text.isEmpty() ? QStringLiteral("No CD drive was found on this computer.") : text;
}

// Same fallback scheme as NoDriveMessage, with key cnfCDDBSovrascrivi of section MSGCONFIRM.
QString OverwriteQuestion() {
    const QString file = frame::folders().languageFile;
    const QString text =
        file.isEmpty() ? QString() : frame::GetINI("MSGCONFIRM", "cnfCDDBSovrascrivi", QString(), file);
    return text.isEmpty() ? QStringLiteral(
                                "The disc was found. Its data will replace the title, artist, year, "
                                "genre and tracks this card holds. Do you want to continue?")
                          : text;
}

void FillCard(card::frmScheda* card, const CardAlbum& album) {
    SetField(card, "txtMain1", -1, album.title);
    SetField(card, "txtPrincipali", 2, album.year);
    SetField(card, "txtDescrizione", 0, album.artist);
    SetField(card, "txtDescrizione", 1, album.genre);
    SetField(card, "txtDescrizione", 2, album.medium);
    SetField(card, "txtDescrizione", 4, album.playingTime);
    // The old rows go first, so the list ends with exactly the disc's tracks.
    card->list(1)->clear();
    for (const QStringList& row : album.tracks) card->appendElementRow(1, row, false);
    card->sbMenu();
}

// The card is the QObject parent, so the lookup is destroyed with the card window. The default TOC
// reader captures this so it uses client_.
CardLookup::CardLookup(card::frmScheda* card) : QObject(card), card_(card) {
    findDrive_ = GetCDDrive;
    readToc_ = [this](const QString& drive) { return client_.GetMediaTOC(drive); };
    showError_ = [](const QString& message, const QString& extra) { ui::MsgError(message, extra); };
    confirm_ = [](const QString& question) { return ui::MsgConfirm(question) == ui::cMsgRetValue::kOK; };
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
            // Returning true swallows the event. Non-widget objects and widgets in any other
            // top-level window pass through to the base class.
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == card_)
                return true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

// busy_ makes a call during a running lookup return at once. Every path below reaches the cleanup,
// because none returns early after busy_ is set.
void CardLookup::run() {
    if (busy_) return;
    busy_ = true;
    // The filter goes on application-wide, so it sees events for every object; it is removed again
    // before finished is emitted.
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Settings are re-read at every press, so a changed configuration takes effect on the next
    // lookup.
    ConfigureForCard(client_, ReadCardLookupSettings(frame::folders().userConfig));
    // The busy pointer is dropped while the box is shown and set again afterwards, keeping one
    // override level for the final restore. The caption comes first, with the reason on a new line
    // when there is one: reason "X" gives "caption\nX".
    const auto message = [this](const QString& text, const QString& reason) {
        QApplication::restoreOverrideCursor();
        showError_(text, reason.isEmpty() ? card_->windowTitle() : card_->windowTitle() + '\n' + reason);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    // Stays 0 on every failure path, so finished reports no match for each of them.
    int count = 0;
    const QString drive = findDrive_();
    // No drive, or no audio disc in it: one message that says so, and no lookup.
    const QString toc = drive.isEmpty() ? QString() : readToc_(drive);
    if (drive.isEmpty()) {
        message(NoDriveMessage(), {});
    } else if (toc.trimmed().isEmpty()) {
        message(frame::errCDError, {});
    } else {
        // Cleared before each lookup so an error from an earlier run does not appear under this
        // one's no-match message.
        problem_.clear();
        count = client_.LookupMediaByToc(toc);
        if (count == 0) {
            message(frame::errCDDBNoMatch, problem_);
        } else {
            const CardAlbum album = AlbumForCard(client_);
            bool go = true;
            // Asks only when IDOperazione() is 2 and WouldOverwrite finds text. If the user
            // declines, count is set to 0, so finished reports no match even though the disc was
            // found.
            if (card_->IDOperazione() == 2 && WouldOverwrite(card_, album)) {
                QApplication::restoreOverrideCursor();
                go = confirm_(OverwriteQuestion());
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            if (go)
                FillCard(card_, album);
            else
                count = 0;
        }
    }

    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
    busy_ = false;
    // Emitted after busy_ is cleared and the filter removed, so a slot may start another lookup.
    emit finished(count);
}

}  // namespace cddb
