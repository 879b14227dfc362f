/*
 * The browser's main window: a bar of category buttons, the view buttons, a grid of card tiles, a
 * search panel and a tool bar. Choosing a category runs setIDCategoria, then setIDFiltro, then
 * setPagina, then sbLoadSch. That chain loads one page through ListViewLoader, fills the tiles and
 * hands their photos to TilePictures, which replaces tile pictures as they arrive. A search stores
 * its clause in filter_.SQL through SearchClause and reloads through the same chain. Opening,
 * adding, deleting and printing cards emit signals for other windows and update the catalogue
 * through dcMain_, which bindMain binds on first use.
 */
#include "frmBrowser.h"

#include "TilePictures.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <cstdlib>

#include "BrowserPrint.h"
#include "Pickers.h"
#include "frame/Dialogs.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/InputValidation.h"
#include "frame/Language.h"
#include "frame/Paths.h"
#include "store/CardRows.h"
#include "store/DbError.h"
#include "store/SqlText.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/MsgDialogs.h"
#include "ui/Questions.h"
#include "ui/SkinHolder.h"
#include "ui/Theme.h"
#include "ui/frmAbout.h"
#include "ui/frmSkin.h"

namespace browser {

namespace {

// How far an arrow key moves the tile selection: one tile across, one row of tiles down; 0 for
// another key.
template <typename Tiles>
int TileStep(int key, const Tiles& tiles) {
    int perRow = 0;
    // Counts the tiles that lie at the same height as the first tile; the Up and Down steps move
    // by that count.
    for (const auto* tile : tiles) perRow += tile->y() == tiles[0]->y() ? 1 : 0;
    switch (key) {
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
            return -std::max(perRow, 1);
        case Qt::Key_Down:
            return std::max(perRow, 1);
        default:
            return 0;
    }
}

}  // namespace

namespace {

constexpr int kWidth = 790;
constexpr int kHeight = 540;

// Indexed by k for category k + 1: categories are numbered from 1.
const char* const kCategoryPictures[kCategories] = {
    "cat_music",  "cat_books",  "cat_vhsfilm", "cat_dvdfilm",
    "cat_cddata", "cat_stamps", "cat_mp3",     "cat_singers_and_actors",
    "cat_writers"};

// A view button's suffix names it: the lookups by name below use "btn" followed by the suffix,
// such as "btnFind" for "Find".
struct ViewButton {
    const char* suffix;
    const char* picture;
};
// In the order of the views: 0 all, 1 recent, 2 to return, 3 lent, 4 name, 5 usage, 6 date.
const ViewButton kViewButtons[kViews] = {
    {"ByAll", "byall"},   {"ByRecent", "byrecent"}, {"ByToReturn", "bytoreturn"}, {"ByLend", "bylend"},
    {"ByName", "byname"}, {"ByUsage", "byusage"},   {"ByDate", "bydate"}};

// Tiles: four columns of six, numbered down each column.
QRect tileGeometry(int k) {
    static const int lefts[] = {12, 208, 400, 592};
    // The index runs down a column first: k = 7 is column 1, row 1, which gives QRect(208, 228,
    // 185, 41). The first column is 4 pixels wider.
    const int column = k / 6, row = k % 6;
    return QRect(lefts[column], 180 + 48 * row, column == 0 ? 189 : 185, 41);
}

const QColor kCaptionColor(255, 255, 255);
const QColor kTextColor(224, 224, 224);
const QColor kFocusColor(255, 204, 102);

// A frame drawn over a button: the selected category or view.
class FrameShape : public QWidget {
public:
    FrameShape(QWidget* parent, const QString& name, QColor color, bool filled)
        : QWidget(parent), color_(color), filled_(filled) {
        setObjectName(name);
        // Clicks go through the frame to the button beneath, and the frame stays hidden until a
        // selection places it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The filled shape is the solid bar under the selected category; any other shape is a
        // 2-pixel outline, inset by 1 so the pen stays inside the widget.
        if (filled_) {
            painter.fillRect(rect(), color_);
            return;
        }
        painter.setPen(QPen(color_, 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor color_;
    bool filled_;
};

}  // namespace

frmBrowser::frmBrowser(QWidget* parent) : SkinnedWindow("frmBrowser", QSize(kWidth, kHeight), parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ui::MakeTitleLabel(this, QStringLiteral("Trovex2"), QRect(8, 4, kWidth - 16, 13));
    buildCategoryBar();
    buildViews();
    buildTiles();
    buildSearchPanel();
    buildToolBar();
    // Closing ends the process at once through std::quick_exit, which runs no destructors of
    // static objects.
    closeAction_ = [] { std::quick_exit(0); };
    connect(&ui::SkinHolder(), &ui::frmLib::skinChanged, this, &frmBrowser::sbRepaintSkin);
}

frmBrowser::~frmBrowser() = default;

ui::ImageButton* frmBrowser::makeButton(const QString& suffix, const QString& picture,
                                        const QRect& geometry) {
    return new ui::ImageButton(this, suffix, picture, geometry);
}

ui::ImageButton* frmBrowser::button(const QString& name) const {
    // Returns null when no child has that name.
    return findChild<ui::ImageButton*>(name);
}

void frmBrowser::buildCategoryBar() {
    for (int k = 0; k < kCategories; ++k) {
        auto* b = makeButton("Cat", kCategoryPictures[k], QRect(12 + 70 * k, 30, 64, 64));
        b->setProperty("index", k);
        // The index is set on the button and on its image, so either one tells which category was
        // hit.
        b->image()->setProperty("index", k);
        // The lambda passes k + 1 because categories are numbered from 1.
        connect(b, &ui::ImageButton::pressed, this, [this, k] { setIDCategoria(k + 1); });
        btnCat_[k] = b;
    }
    shpCat_ = new FrameShape(this, "shpCat", kFocusColor, false);
    shpFocus_ = new FrameShape(this, "shpFocus", kFocusColor, true);
    // A 3-pixel bar just below the first category button; setIDCategoria moves it across, keeping
    // its height.
    shpFocus_->setGeometry(12, 98, 64, 3);
    shpFocus_->show();
}

void frmBrowser::buildViews() {
    for (int v = 0; v < kViews; ++v) {
        auto* b =
            makeButton(kViewButtons[v].suffix, kViewButtons[v].picture, QRect(12 + 40 * v, 132, 32, 32));
        // Choosing a view also goes back to the first page, through setIDFiltro.
        connect(b, &ui::ImageButton::pressed, this, [this, v] { setIDFiltro(v); });
        viewButtons_[v] = b;
    }
    shpView_ = new FrameShape(this, "shpView", kFocusColor, false);
}

void frmBrowser::buildTiles() {
    for (int k = 0; k < kTilesPerPage; ++k) {
        auto* tile = new GfxItem(this);
        tile->setObjectName("itmMain");
        tile->setProperty("index", k);
        tile->setGeometry(tileGeometry(k));
        tile->setCaptionColor(kCaptionColor);
        tile->setText1Color(kTextColor);
        tile->setText2Color(kTextColor);
        tile->setFocusColor(kFocusColor);
        tile->setMousePointer(Qt::PointingHandCursor);
        tile->setProperty("linkCursor", true);
        // A left click selects the tile's card, a right click also asks for its menu, and a double
        // click selects and opens it.
        connect(tile, &GfxItem::Click, this, [this, k] { tilePressed(k, false); });
        connect(tile, &GfxItem::MouseButtonRight, this, [this, k] { tilePressed(k, true); });
        connect(tile, &GfxItem::DblClick, this, [this, k] {
            setIDScheda(tiles_[k]->ID());
            sbProperty();
        });
        tiles_[k] = tile;
    }
    pictures_ = new TilePictures(this);
    connect(pictures_, &TilePictures::pictureReady, this,
            [this](int slot, const QPixmap& picture) { tiles_[slot]->setPicture(picture); });
}

void frmBrowser::buildSearchPanel() {
    txtIlCampo_ = ui::MakeTextBox(this, "txtIlCampo", QRect(340, 140, 150, 15), 0, QRect(335, 136, 160, 23));
    // The field box is filled only by chooseSearchField; the event filter opens the field picker
    // on F4, on a double click, and on a left click on the arrow image.
    txtIlCampo_->setReadOnly(true);
    txtIlCampo_->installEventFilter(this);
    imgArrUp_ = new ui::PictureBox(this, ui::PictureBox::Fit::Stretch);
    imgArrUp_->setObjectName("imgArrUp");
    imgArrUp_->setGeometry(499, 137, 16, 21);
    imgArrUp_->setCursor(Qt::PointingHandCursor);
    imgArrUp_->setProperty("linkCursor", true);
    imgArrUp_->installEventFilter(this);
    txtContiene_ =
        ui::MakeTextBox(this, "txtContiene", QRect(530, 140, 170, 15), 1, QRect(525, 136, 180, 23));
    makeButton("Find", "find", QRect(712, 137, 21, 21));
    makeButton("Clear", "clear", QRect(738, 137, 21, 21));
    connect(button("btnFind"), &ui::ImageButton::pressed, this, &frmBrowser::sbFind);
    connect(button("btnClear"), &ui::ImageButton::pressed, this, &frmBrowser::sbClear);
    // Typing in either box re-runs sbMenu, which enables Find once a field, a text and a category
    // are all present.
    connect(txtIlCampo_, &QLineEdit::textChanged, this, &frmBrowser::sbMenu);
    connect(txtContiene_, &QLineEdit::textChanged, this, &frmBrowser::sbMenu);
}

void frmBrowser::buildToolBar() {
    constexpr int top = 479;
    makeButton("New", "new48", QRect(12, top, 48, 48));
    imgSep_[0] = new ui::PictureBox(this, ui::PictureBox::Fit::AutoSize);
    imgSep_[0]->move(70, top);
    makeButton("First", "first48", QRect(88, top, 48, 48));
    makeButton("Previous", "previous48", QRect(140, top, 48, 48));
    lblPagina_ = new QLabel(QStringLiteral("0/0"), this);
    lblPagina_->setObjectName("lblPagina");
    lblPagina_->setFont(ui::SkinFont(true));
    lblPagina_->setAlignment(Qt::AlignCenter);
    lblPagina_->setStyleSheet("color: white; background: transparent;");
    lblPagina_->setGeometry(192, top + 16, 76, 16);
    makeButton("Next", "next48", QRect(272, top, 48, 48));
    makeButton("Last", "last48", QRect(324, top, 48, 48));
    imgSep_[1] = new ui::PictureBox(this, ui::PictureBox::Fit::AutoSize);
    imgSep_[1]->move(382, top);
    makeButton("Settings", "settings48", QRect(400, top, 48, 48));
    makeButton("GoTo", "goto", QRect(452, top, 48, 48));
    imgSep_[2] = new ui::PictureBox(this, ui::PictureBox::Fit::AutoSize);
    imgSep_[2]->move(510, top);
    makeButton("Skin", "skinbrowser32", QRect(528, top + 8, 32, 32));
    makeButton("Help", "helpbrowser32", QRect(566, top + 8, 32, 32));
    makeButton("About", "about32", QRect(604, top + 8, 32, 32));
    makeButton("Minimize", "minimize32", QRect(708, 30, 32, 32));
    makeButton("Close", "close32", QRect(746, 30, 32, 32));
    for (int i = 0; i < 3; ++i) {
        imgSep_[i]->setObjectName("imgSep");
        imgSep_[i]->setProperty("index", i);
        imgSep_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    connect(button("btnNew"), &ui::ImageButton::pressed, this, &frmBrowser::sbNew);
    connect(button("btnFirst"), &ui::ImageButton::pressed, this, [this] { setPagina(0); });
    connect(button("btnPrevious"), &ui::ImageButton::pressed, this, [this] {
        // Previous and Next stay within pages 0 to pagine_ - 1; Last goes to page 0 when the list
        // has no pages.
        if (pagina_ != 0) setPagina(pagina_ - 1);
    });
    connect(button("btnNext"), &ui::ImageButton::pressed, this, [this] {
        if (pagina_ + 1 < pagine_) setPagina(pagina_ + 1);
    });
    connect(button("btnLast"), &ui::ImageButton::pressed, this,
            [this] { setPagina(std::max(pagine_ - 1, 0)); });
    connect(button("btnSettings"), &ui::ImageButton::pressed, this, &frmBrowser::settingsRequested);
    connect(button("btnGoTo"), &ui::ImageButton::pressed, this, [this] {
        // An empty home page falls back to the local help index.
        const QString page = QString::fromUtf8(kHomePage);
        ui::OpenOrTell(this, page.isEmpty() ? frame::folders().help + "index.htm" : page);
    });
    connect(button("btnSkin"), &ui::ImageButton::pressed, this, [this] {
        ui::frmSkin chooser(this);
        chooser.sbInit();
        ui::CenterOnActiveWindow(&chooser);
        // The skin chooser and the About box are modal: exec returns only when they close.
        chooser.exec();
    });
    connect(button("btnHelp"), &ui::ImageButton::pressed, this,
            [this] { ui::OpenOrTell(this, frame::folders().help + "index.htm"); });
    connect(button("btnAbout"), &ui::ImageButton::pressed, this, [this] {
        ui::frmAbout about(this);
        about.sbInit();
        ui::CenterOnActiveWindow(&about);
        about.exec();
    });
    connect(button("btnMinimize"), &ui::ImageButton::pressed, this, &QWidget::showMinimized);
    connect(button("btnClose"), &ui::ImageButton::pressed, this, [this] { closeAction_(); });
}

void frmBrowser::closeRequested() {
    // The same action the Close button takes.
    closeAction_();
}

void frmBrowser::sbInit() {
    setBackgroundPicture(ui::ReadPicture(ui::SkinFile("browser.jpg")));
    setWindowTitle(QStringLiteral("Trovex2"));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres the window on the primary screen: on 1920 by 1080 it moves to (565, 270).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    ui::sbSetIcons(this);
    // The tiles take the link cursor on the area that receives the mouse.
    const QCursor link = ui::LinkCursor();
    for (GfxItem* tile : tiles_) tile->setMousePointer(link);
    for (ui::PictureBox* sep : imgSep_) ui::sbLoadPicture(sep, ui::SkinFile("separator48.gif"));
    // Each call replaces the validator, so sbInit can run again without stacking validators.
    delete validator_;
    validator_ = new frame::cInpVal(this);
    // Limits the search text to 255 characters, using the given mask and character class.
    validator_->Init(txtContiene_, 255, frame::kInputMask, QStringLiteral("ALNU2 "));
    frame::sbLoadToolTips(this, "BTNHOME", QString());
    sbLoadCat();
    // Selects the first category, which loads its first page.
    setIDCategoria(1);
    sbMenu();
}

// Runs after a skin change: reloads the background and separators, refreshes the buttons, and has
// each tile copy the new background under it.
void frmBrowser::sbRepaintSkin() {
    setBackgroundPicture(ui::ReadPicture(ui::SkinFile("browser.jpg")));
    for (ui::PictureBox* sep : imgSep_) ui::sbLoadPicture(sep, ui::SkinFile("separator48.gif"));
    sbMenu();
    for (GfxItem* tile : tiles_) tile->sbGfxCopyParent();
    update();
}

void frmBrowser::sbLoadCat() {
    for (int k = 0; k < kCategories; ++k) {
        const QString file = frame::CategoryLabelFile(frame::CategoryFolder(k + 1));
        // Each category button's tooltip is the name in that category's label file.
        btnCat_[k]->setToolTip(frame::PlainToolTip(frame::GetINI("CONFIG", "name", QString(), file)));
    }
}

void frmBrowser::setIDCategoria(int category) {
    // The number is stored even when out of range; only a valid one moves the frame and the focus
    // bar.
    idCategoria_ = category;
    if (category >= 1 && category <= kCategories) {
        const QRect at = btnCat_[category - 1]->geometry();
        shpCat_->setGeometry(at);
        shpCat_->show();
        shpCat_->raise();
        shpFocus_->move(at.left(), shpFocus_->y());
    }
    // The search field keeps its column; its caption is the one this category gives it.
    if (!filter_.FieldName[0].isEmpty()) {
        const QString label =
            FieldLabel(frame::CategoryLabelFile(frame::CategoryFolder(idCategoria_)), filter_.FieldName[0]);
        // The label is kept only when this category defines one; otherwise the earlier caption
        // stays.
        if (!label.isEmpty() && label != QLatin1String("-")) filter_.FieldText[0] = label;
        txtIlCampo_->setText(filter_.FieldText[0]);
    }
    // Reloads the current view from its first page; find, clear and delete reload the list this
    // way.
    setIDFiltro(idFiltro_);
}

void frmBrowser::setIDFiltro(int view) {
    idFiltro_ = view;
    if (view >= 0 && view < kViews) {
        shpView_->setGeometry(viewButtons_[view]->geometry());
        shpView_->show();
        shpView_->raise();
    }
    setPagina(0);
}

void frmBrowser::setPagina(int page) {
    // The page is not checked here; the tool bar keeps it within range.
    pagina_ = page;
    sbLoadSch();
}

// An empty list says so in the tile area: no card matches the search, or the view has none.
void frmBrowser::showEmptyListNote(bool empty) {
    // The note is made the first time it is needed and found by its name afterwards.
    auto* note = findChild<QLabel*>(QStringLiteral("lblVuoto"));
    if (!empty) {
        if (note) note->hide();
        return;
    }
    if (!note) {
        note = new QLabel(this);
        note->setObjectName(QStringLiteral("lblVuoto"));
        note->setFont(ui::SkinFont(true));
        note->setStyleSheet(QStringLiteral("color: rgb(224, 224, 224); background: transparent;"));
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QRect area;
    for (const GfxItem* tile : tiles_) area = area.united(tile->geometry());
    // Covers the tile area less 40 pixels at each side, leaving a band about 60 pixels high in the
    // middle; for an area 281 high it is inset by 110 above and below, leaving 61.
    note->setGeometry(area.adjusted(40, area.height() / 2 - 30, -40, -(area.height() / 2 - 30)));
    // The text depends on whether a search is active.
    note->setText(filter_.Enabled
                      ? frame::LangText(QStringLiteral("BTNHOME"), QStringLiteral("msgNessunaTrovata"),
                                        QStringLiteral("No card matches the search."))
                      : frame::LangText(QStringLiteral("BTNHOME"), QStringLiteral("msgNessunaScheda"),
                                        QStringLiteral("There are no cards here yet.")));
    note->show();
    note->raise();
}

void frmBrowser::setIDScheda(int card) {
    idScheda_ = card;
    // Refreshes the buttons that depend on a selected card.
    sbMenu();
}

void frmBrowser::sbLoadSch() {
    // Drops the selection before the new page, so no card stays selected that the page may not
    // show.
    setIDScheda(0);
    const ListViewLoader loader(idCategoria_, idFiltro_, filter_.SQL);
    const PageLoad page = loader.load(dcMain_, pagina_);
    for (int k = 0; k < kTilesPerPage; ++k) {
        GfxItem* tile = tiles_[k];
        const TileText& t = page.tiles[k];
        tile->setCaption(t.caption);
        tile->setText1(t.text1);
        tile->setText2(t.text2);
        tile->setID(t.id);
        // A tile with no card is disabled and keeps its empty texts.
        tile->setEnabled(t.filled);
        tile->setFocus(false);
    }
    ShowPagePictures(*pictures_, tiles_, page, devicePixelRatioF());
    setPagine(page.pages);
    lblPagina_->setText(page.label);
    // The list is empty when its first tile has no card.
    showEmptyListNote(!page.tiles[0].filled);
}

void frmBrowser::sbMenu() {
    // No category means idCategoria_ is 0; then the views, the navigation, New, Find and Clear are
    // disabled.
    const bool category = idCategoria_ > 0;
    for (ui::ImageButton* b : btnCat_) b->setEnabled(true);
    for (const char* name :
         {"btnGoTo", "btnSettings", "btnSkin", "btnHelp", "btnAbout", "btnMinimize", "btnClose"})
        button(name)->setEnabled(true);
    // Find needs a chosen field, a text to look for and a category.
    button("btnFind")->setEnabled(!txtIlCampo_->text().isEmpty() && !txtContiene_->text().isEmpty() &&
                                  category);
    button("btnClear")->setEnabled(filter_.Enabled && category);
    for (ui::ImageButton* b : viewButtons_) b->setEnabled(category);
    for (const char* name : {"btnNew", "btnFirst", "btnPrevious", "btnNext", "btnLast"})
        button(name)->setEnabled(category);
    // The arrow picture is reloaded on every refresh, so it follows the current skin.
    ui::sbLoadPicture(imgArrUp_, ui::SkinFile("arr_up.jpg"));
    ui::RefreshButtons(this);
}

// Opening a card.

void frmBrowser::openCardWindow(int operation) {
    // A new card is opened with ID 0; viewing and editing pass the selected card.
    const int card = operation == kOpNew ? 0 : idScheda_;
    emit openCard(idCategoria_, card, operation, 1, pos());
    // The browser hides once the signal is sent; it does not show itself again here.
    hide();
}

void frmBrowser::sbNew() {
    openCardWindow(kOpNew);
}

void frmBrowser::sbEdit() {
    openCardWindow(kOpEdit);
}

void frmBrowser::bindMain() {
    // A set that already has a database name is left as it is, so the catalogue is bound once.
    if (!dcMain_.databaseName().isEmpty()) return;
    dcMain_.setDatabaseName(frame::folders().catalogueDatabase);
    dcMain_.setConnect(";PWD=" + frame::folders().databasePassword);
}

void frmBrowser::sbProperty() {
    // The day of access is a courtesy: on a read-only catalogue or a file another program holds the
    // stamp fails, and the card opens for viewing all the same.
    try {
        bindMain();
        // Opening a card also counts it, for the most-opened view.
        dcMain_.execute(
            "UPDATE [tblSchede] SET [dtUltimo] = " + store::SqlDate(QDate::currentDate()) +
            ", [nAccessi] = COALESCE([nAccessi], 0) + 1 WHERE [ID] = " + QString::number(idScheda_));
    } catch (const store::DbError&) {
    }
    // The set re-reads its rows at the next access; the tiles keep what they show.
    openCardWindow(kOpView);
}

void frmBrowser::sbDelete() {
    QString title;
    // The title comes from the tile that shows the card; it stays empty when no tile on the page
    // does.
    for (const GfxItem* tile : tiles_)
        if (tile->ID() == idScheda_) title = tile->Caption();
    if (ui::MsgConfirm(ui::DeleteCardQuestion(title)) != ui::cMsgRetValue::kOK) return;
    // The card's files stay in the category folder: other cards may share them.
    try {
        bindMain();
        store::DeleteCardWithElements(dcMain_, idScheda_);
    } catch (const store::DbError& e) {
        // A failure is shown and the list reloads all the same.
        ui::ShowActionError(this, e.number(), e.description());
    }
    setIDCategoria(idCategoria_);
}

void frmBrowser::sbStampa(int kind, int design) {
    // The print database holds the cards of the whole current list before the labels print or the
    // designer opens on the label project (it previews with these cards).
    // Kind 3: the label of the selected card alone.
    const int card = kind == kPrintOneLabel ? idScheda_ : 0;
    // Nothing is printed or designed when the print database cannot be filled.
    if (!FillPrintDatabaseWithCard(dcMain_, dcSupport_, frame::folders().printDatabase, card)) return;
    emit printRequested(kind, design);
}

void frmBrowser::tilePressed(int k, bool right) {
    GfxItem* tile = tiles_[k];
    setIDScheda(tile->ID());
    if (!right) return;
    const QPoint centre(tile->x() + tile->width() / 2, tile->y() + tile->height() / 2);
    // The menu opens at the tile's centre, mapped from window to screen coordinates.
    emit cardMenuRequested(mapToGlobal(centre));
}

// Search.

void frmBrowser::chooseSearchField() {
    const QString column = MsgFields(idCategoria_);
    // A cancelled picker returns an empty text and leaves the current field unchanged.
    if (column.isEmpty()) return;
    filter_.FieldName[0] = column;
    const QString labelFile = frame::CategoryLabelFile(frame::CategoryFolder(idCategoria_));
    filter_.FieldText[0] = FieldLabel(labelFile, column);
    txtIlCampo_->setText(filter_.FieldText[0]);
}

void frmBrowser::sbFind() {
    // Enter in the text box also comes here, so it must meet the same conditions as the Find
    // button.
    if (!button("btnFind")->isEnabled()) return;
    filter_.Enabled = true;
    filter_.FieldCont[0] = txtContiene_->text();
    filter_.SQL = SearchClause(filter_.FieldName[0], filter_.FieldCont[0]);
    setIDCategoria(idCategoria_);
}

void frmBrowser::sbClear() {
    if (!button("btnClear")->isEnabled()) return;
    // Resets the filter to its default: not enabled, no fields and an empty clause.
    filter_.clear();
    txtIlCampo_->clear();
    txtContiene_->clear();
    setIDCategoria(idCategoria_);
}

bool frmBrowser::previewKey(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // The Menu key and Shift+F10 open the card menu of the selected tile, as its right button does.
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    // The card menu opens only when the selected card's tile is on this page and enabled.
    if (menuKey && idScheda_ != 0) {
        for (GfxItem* tile : tiles_) {
            if (tile->ID() != idScheda_ || !tile->isEnabled()) continue;
            const QPoint centre(tile->x() + tile->width() / 2, tile->y() + tile->height() / 2);
            emit cardMenuRequested(mapToGlobal(centre));
            return true;
        }
    }
    // Keys in either search box are handled by searchKey and never move the tile selection.
    if (focus == txtContiene_ || focus == txtIlCampo_) return searchKey(focus, event);
    // The arrows move the selection over the page's tiles (its focus frame shows which), and Enter
    // opens the selected card as a double click does.
    if (event->modifiers() == Qt::NoModifier) {
        if (const int step = TileStep(event->key(), tiles_); step != 0) {
            selectTileBy(step);
            return true;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && idScheda_ != 0) {
            sbProperty();
            return true;
        }
    }
    return false;
}

void frmBrowser::selectTileBy(int step) {
    int current = -1;
    for (int k = 0; k < kTilesPerPage; ++k)
        if (tiles_[k]->Focus()) current = k;
    // With no tile focused, any arrow selects the first tile; otherwise the step is added, so tile
    // 5 with a step of 4 gives tile 9.
    int next = current < 0 ? 0 : current + step;
    // A step off the page or onto a tile with no card is ignored.
    if (next < 0 || next >= kTilesPerPage || tiles_[next]->ID() == 0) return;  // no card there
    for (int k = 0; k < kTilesPerPage; ++k) tiles_[k]->setFocus(k == next);
    setIDScheda(tiles_[next]->ID());
}

bool frmBrowser::searchKey(QObject* box, QKeyEvent* event) {
    // Enter in the text box runs the search, and F4 in the field box opens the field picker.
    if (box == txtContiene_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        sbFind();
        return true;
    }
    if (box == txtIlCampo_ && event->key() == Qt::Key_F4) {
        chooseSearchField();
        return true;
    }
    return false;
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
    // Key presses that reach the search boxes themselves go through the same searchKey handling.
    if ((watched == txtContiene_ || watched == txtIlCampo_) && event->type() == QEvent::KeyPress &&
        searchKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == txtIlCampo_ && event->type() == QEvent::MouseButtonDblClick) {
        chooseSearchField();
        return true;
    }
    // Only a left click on the arrow image opens the field picker.
    if (watched == imgArrUp_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        chooseSearchField();
        return true;
    }
    return SkinnedWindow::eventFilter(watched, event);
}

}  // namespace browser
