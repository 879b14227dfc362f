/*
 * Collects the disc and track details of a CDDB submission and turns them into the entry text.
 * SubmitData builds the window, sbInit loads the request and either blanks the fields with
 * placeholder track names or fills them from an earlier entry, and exec runs it. Track titles are
 * edited one at a time in strTrack_ and written back to their list row by storeTrackBox only after
 * the box was touched. onSubmit checks the form, marks refused fields in yellow, and on success
 * sets result_ to the category, an asterisk and the entry text, which SubmitData returns.
 */
#include "frmSubmitInfo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "CddbWindows.h"
#include "TocMath.h"
#include "card/TypingLimit.h"
#include "frame/Language.h"
#include "uCDDBClient.h"
#include "ui/Chrome.h"
#include "ui/Theme.h"

namespace cddb {

namespace {

constexpr QSize kSize(560, 436);
// Normal field colours; highlight swaps them for kRefusedStyle and back.
const char* kFieldStyle = "background: white; color: black;";
const char* kRefusedStyle = "background: rgb(255, 255, 0); color: black;";

// True only when the user answers Ok, which is also the default button; the constructor stores it
// in askBlank_ and onSubmit calls it through that member.
bool AskBlankTracks(QWidget* parent) {
    const bool german = uCDDBClient::German();
    return QMessageBox::question(parent, BlankTracksTitle(german), BlankTracksQuestion(german),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

}  // namespace

frmSubmitInfo::frmSubmitInfo(QWidget* parent) : ui::SkinnedWindow("frmSubmitInfo", kSize, parent) {
    setStyleSheet(CddbControlStyle());
    askBlank_ = AskBlankTracks;
    buildLayout();
}

void frmSubmitInfo::buildLayout() {
    title_ = ui::MakeTitleLabel(this, QString(), QRect(8, 4, kSize.width() - 16, 13));
    // Each label is recorded with its key in captions_, so applyTexts can set its text in the
    // chosen language later.
    const auto label = [this](QWidget* parent, const char* name, const char* key, QRect at) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setFont(ui::SkinFont());
        l->setGeometry(at);
        captions_.emplace_back(l, key);
        return l;
    };
    const auto line = [this](QWidget* parent, const char* name, QRect at, int limit) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(name);
        box->setFont(ui::SkinFont());
        box->setGeometry(at);
        box->setMaxLength(limit);
        box->setStyleSheet(kFieldStyle);
        // The window filters events of every line box, which lets eventFilter clear a refused
        // highlight on focus and watch the track box.
        box->installEventFilter(this);
        return box;
    };
    const auto button = [this](QWidget* parent, const char* name, QRect at) {
        auto* b = new QPushButton(parent);
        b->setObjectName(name);
        b->setFont(ui::SkinFont());
        b->setGeometry(at);
        b->setAutoDefault(false);
        return b;
    };

    frame1_ = new QGroupBox(this);
    frame1_->setObjectName("Frame1");
    frame1_->setGeometry(12, 24, 536, 206);
    frame1_->setFont(ui::SkinFont(true));
    label(frame1_, "lblArtist", "artist", QRect(10, 22, 124, 18));
    strArtist_ = line(frame1_, "strArtist", QRect(138, 20, 386, 20), 120);
    label(frame1_, "lblAlbum", "album", QRect(10, 48, 124, 18));
    strAlbum_ = line(frame1_, "strAlbum", QRect(138, 46, 386, 20), 120);
    label(frame1_, "lblCategory", "category", QRect(10, 74, 124, 18));
    cboCategory_ = new QComboBox(frame1_);
    cboCategory_->setObjectName("cboCategory");
    cboCategory_->setGeometry(138, 72, 150, 22);
    label(frame1_, "lblGenre", "genre", QRect(300, 74, 50, 18));
    cboGenre_ = new QComboBox(frame1_);
    cboGenre_->setObjectName("cboGenre");
    cboGenre_->setEditable(true);  // an entry's own genre may be none of the list
    cboGenre_->setGeometry(350, 72, 174, 22);
    for (QComboBox* box : {cboCategory_, cboGenre_}) {
        box->setFont(ui::SkinFont());
        box->setStyleSheet(kFieldStyle);
        box->installEventFilter(this);
    }
    label(frame1_, "lblYear", "year", QRect(10, 100, 124, 18));
    strYear_ = line(frame1_, "strYear", QRect(138, 98, 60, 20), 4);
    label(frame1_, "lblNotes", "notes", QRect(10, 126, 124, 18));
    auto* notes = new card::LimitedTextEdit(frame1_);
    notes->setTypingLimit(480);
    strNotes_ = notes;
    strNotes_->setObjectName("strNotes");
    strNotes_->setFont(ui::SkinFont());
    strNotes_->setGeometry(138, 124, 386, 72);
    strNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    strNotes_->setStyleSheet(kFieldStyle);
    strNotes_->installEventFilter(this);

    frame2_ = new QGroupBox(this);
    frame2_->setObjectName("Frame2");
    frame2_->setGeometry(12, 238, 536, 154);
    frame2_->setFont(ui::SkinFont(true));
    label(frame2_, "lblList", "list", QRect(10, 18, 200, 16));
    lstList_ = new QListWidget(frame2_);
    lstList_->setObjectName("lstList");
    lstList_->setFont(ui::SkinFont());
    lstList_->setGeometry(10, 36, 300, 110);
    lstList_->setStyleSheet(QString("QListWidget { %1 }").arg(kFieldStyle));
    lstList_->installEventFilter(this);
    lblTrack_ = new QLabel(frame2_);
    lblTrack_->setObjectName("lblTrack");
    lblTrack_->setFont(ui::SkinFont());
    lblTrack_->setGeometry(322, 36, 204, 16);
    // The track box accepts up to 240 characters, but storeTrackBox keeps only the first
    // kTrackRowMax of them in the row.
    strTrack_ = line(frame2_, "strTrack", QRect(322, 56, 204, 20), 240);
    cmdPrev_ = button(frame2_, "cmdTrack", QRect(322, 84, 50, 24));
    cmdPrev_->setProperty("index", 0);
    cmdPrev_->setText("<<");
    cmdNext_ = button(frame2_, "cmdTrack", QRect(378, 84, 50, 24));
    cmdNext_->setProperty("index", 1);
    cmdNext_->setText(">>");
    // The track buttons leave the focus where it is, so typing titles track after track flows on.
    cmdPrev_->setFocusPolicy(Qt::NoFocus);
    cmdNext_->setFocusPolicy(Qt::NoFocus);

    lblError_ = new QLabel(this);
    lblError_->setObjectName("lblError");
    lblError_->setFont(ui::SkinFont(true));
    lblError_->setGeometry(14, 402, 340, 18);
    lblError_->setStyleSheet("color: rgb(255, 255, 0); background: transparent;");
    cmdSubmit_ = button(this, "cmdSubmit", QRect(372, 398, 84, 26));
    cmdCancel_ = button(this, "cmdCancel", QRect(464, 398, 84, 26));

    connect(cmdPrev_, &QPushButton::clicked, this, [this] { moveTrack(-1); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { moveTrack(+1); });
    connect(cmdSubmit_, &QPushButton::clicked, this, &frmSubmitInfo::onSubmit);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSubmitInfo::onCancel);
    // The box is stored before the clicked row is shown: storeTrackBox writes to current_, which
    // showTrack then changes, so the edit lands on its own track.
    connect(lstList_, &QListWidget::itemClicked, this, [this] {
        storeTrackBox();
        const int row = lstList_->currentRow();
        if (row >= 0) showTrack(row + 1);
    });
}

namespace {

// The caption of the track box in the language file's words ("Track  %1  Name:").
QString trackCaption(int track) {
    // The language text's %1 takes the number, so track 3 gives "Track  3  Name:" with the
    // built-in wording.
    return frame::LangText("SUBMITINFO", "lblTrackNome", "Track  %1  Name:").arg(track);
}

}  // namespace

void frmSubmitInfo::applyTexts() {
    struct Texts {
        const char* key;
        const char* english;
        const char* german;
    };
    // Keyed by the same keys buildLayout gives the labels in captions_.
    static const Texts texts[] = {
        {"artist", "Artist Name:", "Interpret:"},
        {"album", "Album Name:", "CD-Titel:"},
        {"category", "Category:", "Kategorie:"},
        {"genre", "Genre:", "Genre:"},
        {"year", "Year:", "Jahr:"},
        {"notes", "Extended Disk Data:", "Erweiterte CD-Daten:"},
        {"list", "Track List:", "Liederliste:"},
    };
    // Each label gets the text whose key matches its own; a label whose key is not in the table
    // keeps its text.
    for (const auto& [labelWidget, key] : captions_)
        for (const Texts& t : texts)
            if (qstrcmp(t.key, key) == 0)
                labelWidget->setText(QString::fromUtf8(german_ ? t.german : t.english));
    setWindowTitle(german_ ? QString::fromUtf8("CD-Informationen an CDDB übertragen")
                           : QStringLiteral("Submit Disc / Track Information"));
    title_->setText(windowTitle());
    frame1_->setTitle(german_ ? QStringLiteral("Album") : frame::LangText("SUBMITINFO", "fraAlbum", "Album"));
    cmdSubmit_->setText(german_ ? QString::fromUtf8("&Übertragen") : QStringLiteral("Submit"));
    cmdCancel_->setText(german_ ? QStringLiteral("&Abbrechen") : QStringLiteral("Cancel"));
    if (!german_) frame::sbLoadCaptions(this, "SUBMITINFO", QString());
    setWindowTitle(title_->text());
}

void frmSubmitInfo::sbInit(const SubmitRequest& request) {
    german_ = request.german;
    toc_ = request.toc.trimmed();
    discId_ = request.discId;
    via_ = request.via;
    revision_ = request.revision;
    emailProblem_ = request.emailProblem;
    result_.clear();
    touched_ = false;
    const QStringList parts = TocParts(toc_);
    // One part fewer than TocParts returns, as the last address is the lead-out's; an empty TOC
    // gives 0 tracks instead of -1.
    tracks_ = parts.isEmpty() ? 0 : int(parts.size() - 1);

    applyTexts();
    ui::sbPaintSkin(this);
    cboCategory_->clear();
    cboCategory_->addItems(SubmitCategories());
    cboGenre_->clear();
    cboGenre_->addItems(SubmitGenres());
    // Highlights left by a previous submission are cleared on every sbInit.
    for (QWidget* field : std::initializer_list<QWidget*>{strArtist_, strAlbum_, cboCategory_, cboGenre_,
                                                          strYear_, strNotes_, lstList_})
        highlight(field, false);
    lblError_->clear();

    // For 12 tracks the English title reads "Tracks:  1 to 12".
    frame2_->setTitle(german_ ? QStringLiteral("Lieder:  1 bis %1").arg(tracks_)
                              : frame::LangText("SUBMITINFO", "fraBrani", "Tracks:  1 to %1").arg(tracks_));
    lblTrack_->setText(german_ ? QStringLiteral("Name von Lied 01:") : trackCaption(1));

    lstList_->clear();
    const SubmitForm& f = request.form;
    // Revision 0 starts a new entry with every field empty and the category open; a later revision
    // keeps the entry's category fixed and shows its stored values.
    if (revision_ == 0) {
        cboCategory_->setEnabled(true);
        cboCategory_->setCurrentIndex(-1);
        cboGenre_->setCurrentIndex(-1);
        strArtist_->clear();
        strAlbum_->clear();
        strYear_->clear();
        strNotes_->clear();
        lstList_->addItems(PlaceholderTracks(tracks_, german_));
    } else {
        cboCategory_->setEnabled(false);
        // The selection moves down the list and stops at the entry's category, or stays on the last.
        int index = 0;
        while (index < cboCategory_->count() - 1 && cboCategory_->itemText(index) != f.category) ++index;
        cboCategory_->setCurrentIndex(index);
        cboGenre_->setCurrentText(f.genre);
        strArtist_->setText(f.artist);
        strAlbum_->setText(f.album);
        strYear_->setText(f.year);
        strNotes_->setPlainText(f.notes);
        // value(i) gives an empty text past the end of f.tracks, so a shorter stored list leaves
        // blank rows and a longer one is cut to tracks_.
        for (int i = 0; i < tracks_; ++i) lstList_->addItem(f.tracks.value(i));
    }
    // Even with no rows current_ starts at 1; storeTrackBox then finds no item and writes nothing.
    current_ = 1;
    if (lstList_->count() > 0) {
        lstList_->setCurrentRow(0);
        strTrack_->setText(lstList_->item(0)->text());
    } else {
        strTrack_->clear();
    }
    PlacePopup(this);
}

// Track titles are read from the list rows, not from the track box, so an edit still in the box is
// missing unless storeTrackBox ran first.
SubmitForm frmSubmitInfo::form() const {
    SubmitForm f;
    f.artist = strArtist_->text();
    f.album = strAlbum_->text();
    f.category = cboCategory_->currentText();
    f.genre = cboGenre_->currentText();
    f.year = strYear_->text();
    f.notes = strNotes_->toPlainText();
    for (int i = 0; i < lstList_->count(); ++i) f.tracks << lstList_->item(i)->text();
    return f;
}

void frmSubmitInfo::highlight(QWidget* field, bool on) {
    field->setProperty("refused", on);
    const QString style = on ? kRefusedStyle : kFieldStyle;
    // The list's colours are put inside a QListWidget selector so they stay on the list itself
    // instead of passing to its child widgets.
    field->setStyleSheet(field == lstList_ ? QString("QListWidget { %1 }").arg(style) : style);
}

bool frmSubmitInfo::isHighlighted(const QWidget* field) const {
    return field->property("refused").toBool();
}

// Marks the box as edited, so the next storeTrackBox writes it back, and empties a placeholder
// title so typing starts on a blank box.
void frmSubmitInfo::trackBoxTouched() {
    highlight(lstList_, false);
    touched_ = true;
    if (strTrack_->text().contains(PlaceholderMark(german_), Qt::CaseSensitive)) strTrack_->clear();
}

void frmSubmitInfo::storeTrackBox() {
    // An untouched box is never written back, so merely showing a track leaves its row as it was.
    if (!touched_) return;
    touched_ = false;
    if (QListWidgetItem* row = lstList_->item(current_ - 1))
        row->setText(strTrack_->text().left(kTrackRowMax));
}

void frmSubmitInfo::showTrack(int track) {
    // A number outside 1 to the row count is ignored and current_ keeps its value.
    if (track < 1 || track > lstList_->count()) return;
    current_ = track;
    lblTrack_->setText(german_ ? QStringLiteral("Name von Lied %1:").arg(track) : trackCaption(track));
    lstList_->setCurrentRow(track - 1);
    strTrack_->setText(lstList_->item(track - 1)->text());
}

void frmSubmitInfo::moveTrack(int step) {
    // A disc without tracks has no rows to move between.
    if (tracks_ < 1) return;
    highlight(lstList_, false);
    storeTrackBox();
    // The box is saved to the row being left before the neighbour given by NextTrack or
    // PreviousTrack is shown.
    showTrack(step > 0 ? NextTrack(current_, tracks_) : PreviousTrack(current_, tracks_));
}

// Only switches highlights on; they are switched off by focusing the field, by editing or moving
// tracks for the list, or by the next sbInit. A currentTrack of 0 leaves the shown track alone.
void frmSubmitInfo::showCheck(const SubmitCheck& check) {
    if (check.artist) highlight(strArtist_, true);
    if (check.album) highlight(strAlbum_, true);
    if (check.category) highlight(cboCategory_, true);
    if (check.genre) highlight(cboGenre_, true);
    if (check.year) highlight(strYear_, true);
    if (check.tracks) highlight(lstList_, true);
    if (check.currentTrack) showTrack(check.currentTrack);
}

void frmSubmitInfo::onSubmit() {
    // The box is stored first so form() sees the title typed last.
    storeTrackBox();
    lblError_->clear();
    // An address the server would misread: nothing can be sent until the settings give a good one.
    if (!emailProblem_.isEmpty()) {
        lblError_->setText(emailProblem_);
        return;
    }
    const SubmitForm f = form();
    const SubmitCheck check = CheckSubmission(f, german_);
    showCheck(check);
    if (check.verdict == SubmitCheck::Verdict::Refused) {
        lblError_->setText(check.error);
        return;
    }
    // When the user declines to send blank titles, the first blank track is shown with the box
    // focused, ready to be filled in.
    if (check.verdict == SubmitCheck::Verdict::AskBlankTracks && !askBlank_(this)) {
        showTrack(check.firstBlankTrack);
        strTrack_->setFocus();
        highlight(lstList_, true);
        lblError_->setText(EnterTrackInfoText(german_));
        return;
    }
    // With category "rock" the result starts "rock*" followed by the entry text; SubmitData
    // returns it, and onCancel leaves it empty.
    result_ = f.category + '*' + BuildEntryText(toc_, discId_, revision_, via_, f);
    accept();
}

void frmSubmitInfo::onCancel() {
    result_.clear();
    reject();
}

bool frmSubmitInfo::previewKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (strNotes_->hasFocus()) return false;  // a line break in the notes
            onSubmit();
            return true;
        case Qt::Key_Escape:  // the window manager's close comes here too
            onCancel();
            return true;
        default:
            return false;
    }
}

// Up and Down in the track box move to the previous or next track and are consumed; any other key,
// a click or gaining focus marks the box as edited. In the other filtered fields gaining focus
// clears their highlight.
bool frmSubmitInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strTrack_) {
        switch (event->type()) {
            case QEvent::FocusIn:
                trackHasFocus_ = true;
                trackBoxTouched();
                break;
            case QEvent::FocusOut:
                trackHasFocus_ = false;
                break;
            case QEvent::MouseButtonPress:
                trackBoxTouched();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Up || key == Qt::Key_Down) {
                    moveTrack(key == Qt::Key_Up ? -1 : +1);
                    return true;
                }
                trackBoxTouched();
                break;
            }
            default:
                break;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Entering a refused field gives it back its white background.
        if (auto* field = qobject_cast<QWidget*>(watched); field && field != lstList_ && isHighlighted(field))
            highlight(field, false);
    }
    // Every event still goes on to the base filter, including those handled above that were not
    // consumed.
    return ui::SkinnedWindow::eventFilter(watched, event);
}

// Runs the window modally and blocks until it closes; the empty text means the submission was
// cancelled.
QString SubmitData(const SubmitRequest& request) {
    frmSubmitInfo window;
    window.sbInit(request);
    window.exec();
    return window.result();
}

}  // namespace cddb
