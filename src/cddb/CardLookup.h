#pragma once
// The CD lookup of the card window: btnCddb reads the audio CD in the first CD drive, asks the CDDB
// server (or the local CDDB folder) for it and fills the card's title, year, artist, genre, medium and
// playing time and its track list. Nothing reaches the database until the card is saved.
//
// How the application wires it (src/apps/trovex2/AppWindows.cpp):
//     auto* lookup = new cddb::CardLookup(card);   // owned by the card window
//     QObject::connect(card, &card::frmScheda::cddbRequested, lookup, &cddb::CardLookup::run);
//
// Settings, read from section "CFG" of the user configuration file at every lookup:
//   cddb_server   the server host, or an address with "http://" or "https://" (default
//                 "gnudb.gnudb.org");
//   cddb_account  the e-mail address of the greeting (default a placeholder the user should replace;
//                 an empty value leaves the address empty, so every lookup ends with errCDDBNoMatch);
//   cddb_folder   when it names a folder, the lookup searches that local CDDB folder first (both its
//                 layouts), and every entry the server sends is kept there for the next time;
//   cddb_submit   1 lets the user type and send (for real) the entry of a disc the server does not know;
//   cddb_source   0 the CDDB server, 1 MusicBrainz, 2 (default) the CDDB server and then MusicBrainz
//                 when it finds nothing;
//   musicbrainz_server  the MusicBrainz web service (default "https://musicbrainz.org"; a mirror).
//
// Messages: a computer without a CD drive gets errCDNoDrive alone; a drive without an audio CD (no
// disc, a data disc) gets errCDError alone; a disc nobody knows gets errCDDBNoMatch, with the reason
// under it when the lookup failed on the way. On a card in change mode whose fields already hold text,
// the user is asked (cnfCDDBSovrascrivi) before the disc's data replaces it.
//
// While the lookup runs the pointer is busy and the card window keeps painting, but its controls take
// no input and the CD button cannot start a second lookup.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "uCDDBClient.h"

namespace card {
class frmScheda;
}

namespace cddb {

// The same placeholder as the settings window's (users/SettingsStore.h) and the fresh installation's: an
// address that passes the client's check, which the user is invited to replace.
inline constexpr const char* kDefaultCddbAccount = "your.name@example.org";

struct CardLookupSettings {
    QString server;
    QString account;
    QString folder;  // empty: ask the server only
    bool submit = false;
    int source = uCDDBClient::kSourceCddbThenMusicBrainz;
    QString musicBrainzServer;
};
// The settings of a user configuration file.
CardLookupSettings ReadCardLookupSettings(const QString& userConfigFile);
// Configures a client for the card's lookup.
void ConfigureForCard(uCDDBClient& client, const CardLookupSettings& settings);

// What the card shows of a found disc.
struct CardAlbum {
    QString title;              // txtMain1
    QString year;               // txtPrincipali(2)
    QString artist;             // txtDescrizione(0)
    QString genre;              // txtDescrizione(1)
    QString medium;             // txtDescrizione(2): "CD"
    QString playingTime;        // txtDescrizione(4): minutes:seconds
    QList<QStringList> tracks;  // element rows: title, "", "", length, number, "", "", ""
};
CardAlbum AlbumForCard(const uCDDBClient& client);
// Writes a found disc into the card window's boxes and replaces its element list.
void FillCard(card::frmScheda* card, const CardAlbum& album);
// Whether filling the card would replace text the card already holds (a box the disc would change,
// or element rows).
bool WouldOverwrite(card::frmScheda* card, const CardAlbum& album);

// The texts of the messages that are not among the program's global ones.
QString NoDriveMessage();
QString OverwriteQuestion();

class CardLookup : public QObject {
    Q_OBJECT
public:
    explicit CardLookup(card::frmScheda* card);

    // The press of btnCddb.
    void run();
    bool busy() const { return busy_; }
    uCDDBClient& client() { return client_; }

    // Tests replace the drive and the disc.
    void setDriveFinder(std::function<QString()> finder) { findDrive_ = std::move(finder); }
    void setTocReader(std::function<QString(const QString& drive)> reader) { readToc_ = std::move(reader); }
    // The message boxes (errCDError, errCDDBNoMatch with the card's caption, and under it the client's
    // protocol error when one ended the lookup); tests record them.
    void setErrorShower(std::function<void(const QString& message, const QString& extra)> show) {
        showError_ = std::move(show);
    }
    // The question before typed fields are replaced; true to go on.
    void setConfirmer(std::function<bool(const QString& question)> confirm) { confirm_ = std::move(confirm); }

signals:
    void finished(int matchCount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    card::frmScheda* card_;
    uCDDBClient client_;
    bool busy_ = false;
    std::function<QString()> findDrive_;
    std::function<QString(const QString&)> readToc_;
    std::function<void(const QString&, const QString&)> showError_;
    std::function<bool(const QString&)> confirm_;
    QString problem_;  // the client's last protocol error of the running lookup
};

}  // namespace cddb
