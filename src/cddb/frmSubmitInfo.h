#pragma once
// The submission window of the CDDB client: the user types (or corrects) the disc's artist, album,
// category, genre, year, notes and track titles; Submit checks them (refused fields turn yellow, the
// reason shows in lblError) and, when they pass, builds the xmcd entry. Opened through SubmitData
// (CddbWindows.h), which the client calls when nothing matched and AllowSubmission is set, or from
// ReviseMediaEntry; nothing else wires it.

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "SubmitEntry.h"
#include "ui/SkinnedWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace cddb {

struct SubmitRequest;

class frmSubmitInfo : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmSubmitInfo(QWidget* parent = nullptr);

    // Fills the window for one disc (a new entry, or the current one for a revision); call before exec().
    void sbInit(const SubmitRequest& request);
    // The answer once the window has closed: "" when cancelled, else the category, "*" and the entry.
    const QString& result() const { return result_; }

    // The commands, as the buttons run them.
    void onSubmit();
    void onCancel();
    void moveTrack(int step);  // +1 ">>", -1 "<<"
    int currentTrack() const { return current_; }

    // The form as it stands (the track box's text not yet stored in its row).
    SubmitForm form() const;
    bool isHighlighted(const QWidget* field) const;

    QLineEdit* strArtist() const { return strArtist_; }
    QLineEdit* strAlbum() const { return strAlbum_; }
    QComboBox* cboCategory() const { return cboCategory_; }
    QComboBox* cboGenre() const { return cboGenre_; }
    QLineEdit* strYear() const { return strYear_; }
    QPlainTextEdit* strNotes() const { return strNotes_; }
    QListWidget* lstList() const { return lstList_; }
    QLineEdit* strTrack() const { return strTrack_; }
    QLabel* lblTrack() const { return lblTrack_; }
    QLabel* lblError() const { return lblError_; }
    QGroupBox* frame2() const { return frame2_; }
    QPushButton* cmdTrack(int index) const { return index == 0 ? cmdPrev_ : cmdNext_; }
    QPushButton* cmdSubmit() const { return cmdSubmit_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The question asked when some tracks have no title; tests answer it. Returns true for OK.
    using BlankTracksQuestion = std::function<bool(QWidget* parent)>;
    void setBlankTracksQuestion(BlankTracksQuestion ask) { askBlank_ = std::move(ask); }

protected:
    bool previewKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void applyTexts();
    void trackBoxTouched();
    void storeTrackBox();
    void showTrack(int track);
    void highlight(QWidget* field, bool on);
    void showCheck(const SubmitCheck& check);

    bool german_ = false;
    QString toc_, discId_, via_;
    QString emailProblem_;  // why the address cannot be sent; empty when it can
    int revision_ = 0;
    int tracks_ = 0;
    int current_ = 1;
    bool touched_ = false;
    bool trackHasFocus_ = false;
    QString result_;
    BlankTracksQuestion askBlank_;

    QLabel* title_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* strArtist_ = nullptr;
    QLineEdit* strAlbum_ = nullptr;
    QComboBox* cboCategory_ = nullptr;
    QComboBox* cboGenre_ = nullptr;
    QLineEdit* strYear_ = nullptr;
    QPlainTextEdit* strNotes_ = nullptr;
    QListWidget* lstList_ = nullptr;
    QLineEdit* strTrack_ = nullptr;
    QLabel* lblTrack_ = nullptr;
    QLabel* lblError_ = nullptr;
    QPushButton* cmdPrev_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdSubmit_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::vector<std::pair<QLabel*, const char*>> captions_;  // label and its key
};

}  // namespace cddb
