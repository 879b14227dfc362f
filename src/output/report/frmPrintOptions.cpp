/*
 * A skinned dialog for choosing where a print run goes (the preview, a PDF file or an installed
 * printer), how many copies and which pages. sbInit fills the widgets from a PrintOptions and the
 * PRINTOPTIONS section of the language file, and options() reads the user's choice back into a
 * PrintOptions. The output combo's item data marks each entry's kind, and outputChanged uses it to
 * enable only the fields that apply to that kind. OK will not accept a PDF choice whose file name
 * is blank. sbInit must run before exec, and options() is read afterwards.
 */
#include "frmPrintOptions.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/Language.h"
#include "ui/Chrome.h"
#include "ui/Icons.h"
#include "ui/Theme.h"

namespace report {

namespace {

// Every printer entry carries the same kPrinterEntry, so the code tells printers apart by the
// entry's text.
constexpr int kPreviewEntry = 0;  // item data of the combo's entries
constexpr int kPdfEntry = 1;
constexpr int kPrinterEntry = 2;

// Shared by the combo and the spin boxes, so all input fields look alike.
const char* kBoxStyle =
    "background: black; color: rgb(128, 255, 128); border: 1px solid rgb(160, 160, 160);"
    " selection-background-color: rgb(64, 128, 64); selection-color: white;";

// A field that does not apply to the chosen output: dimmed, its caption too.
const char* kDisabledBoxStyle =
    "background: rgb(28, 28, 28); color: rgb(96, 96, 96); border: 1px solid rgb(72, 72, 72);";

// A caption that dims with its field.
void DimWhenDisabled(QLabel* caption) {
    // The :disabled rule means a plain setEnabled(false) greys the caption; outputChanged does the
    // enabling.
    caption->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(224, 224, 224); background: transparent; }"
                       " QLabel:disabled { color: rgb(96, 96, 96); }"));
}

}  // namespace

// Both the enabled and the disabled look sit in one style sheet, so enabling or disabling the box
// switches its look without restyling it.
QSpinBox* MakeSpinBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(ui::SkinFont());
    box->setStyleSheet(QStringLiteral("QSpinBox { %1 } QSpinBox:disabled { %2 }")
                           .arg(QLatin1String(kBoxStyle), QLatin1String(kDisabledBoxStyle)));
    return box;
}

// Widgets sit at fixed pixel positions in a 360×220 window. The English captions are only
// defaults, which sbInit replaces from the language file.
frmPrintOptions::frmPrintOptions(QWidget* parent)
    : SkinnedWindow("frmPrintOptions", QSize(360, 220), parent) {
    ui::MakeTitleLabel(this, QStringLiteral("Print"), QRect(8, 4, 344, 13));
    lblText_ = ui::MakeLabel(this, "lblText", QString(), QPoint(12, 28));
    lblText_->setObjectName("lblText");
    // MakeLabel places the label at a point; it is then widened to 336×28 with word wrap, so
    // longer box text can run to two lines.
    lblText_->setGeometry(12, 28, 336, 28);
    lblText_->setWordWrap(true);

    ui::MakeLabel(this, "lblOutput", QStringLiteral("Output"), QPoint(12, 66));
    cboOutput_ = new QComboBox(this);
    cboOutput_->setObjectName("cboOutput");
    cboOutput_->setGeometry(100, 62, 248, 21);
    cboOutput_->setFont(ui::SkinFont());
    cboOutput_->setStyleSheet(
        QStringLiteral("QComboBox { %1 } QComboBox QAbstractItemView { %1 }").arg(QLatin1String(kBoxStyle)));

    DimWhenDisabled(ui::MakeLabel(this, "lblFile", QStringLiteral("PDF file"), QPoint(12, 94)));
    txtFile_ = ui::MakeTextBox(this, "txtFile", QRect(104, 93, 210, 15), 0, QRect(100, 90, 218, 21));
    txtFile_->setStyleSheet(txtFile_->styleSheet() +
                            QStringLiteral(" QLineEdit:disabled { color: rgb(96, 96, 96); }"));
    btnBrowse_ = new ui::ImageButton(this, "Browse", "getfolder21", QRect(327, 90, 21, 21));

    DimWhenDisabled(ui::MakeLabel(this, "lblCopies", QStringLiteral("Copies"), QPoint(12, 122)));
    spnCopies_ = MakeSpinBox(this, "spnCopies", QRect(100, 118, 70, 21));
    spnCopies_->setRange(1, 999);

    ui::MakeLabel(this, "lblFirst", QStringLiteral("From page"), QPoint(12, 150));
    spnFirst_ = MakeSpinBox(this, "spnFirst", QRect(100, 146, 70, 21));
    spnFirst_->setRange(1, 99999);
    ui::MakeLabel(this, "lblLast", QStringLiteral("to page"), QPoint(190, 150));
    spnLast_ = MakeSpinBox(this, "spnLast", QRect(260, 146, 88, 21));
    // Zero is allowed here and means "to the last page"; sbInit gives it the special value text.
    spnLast_->setRange(0, 99999);

    btnOK_ = new ui::ImageButton(this, "OK", "ok", QRect(112, 188, 60, 21));
    btnCancel_ = new ui::ImageButton(this, "Cancel", "cancel21", QRect(188, 188, 60, 21));
    connect(btnOK_, &ui::ImageButton::pressed, this, &frmPrintOptions::onOK);
    connect(btnCancel_, &ui::ImageButton::pressed, this, &frmPrintOptions::onCancel);
    connect(btnBrowse_, &ui::ImageButton::pressed, this, &frmPrintOptions::browse);
    connect(cboOutput_, &QComboBox::currentIndexChanged, this, &frmPrintOptions::outputChanged);
    // Keeps the last page at or above the first unless it is 0. For example, with last at 3,
    // raising first to 5 makes last 5; a last of 0 is left as it is.
    connect(spnFirst_, &QSpinBox::valueChanged, this, [this](int first) {
        if (spnLast_->value() != 0 && spnLast_->value() < first) spnLast_->setValue(first);
    });
}

// Returns the key's value from the PRINTOPTIONS section of the language file, or the fallback when
// the key is missing.
QString frmPrintOptions::text(const char* key, const QString& fallback) const {
    return frame::GetINI(QStringLiteral("PRINTOPTIONS"), QLatin1String(key), fallback,
                         frame::folders().languageFile);
}

void frmPrintOptions::sbInit(const PrintOptions& options, const QString& boxText) {
    // Kept whole so that options() passes on the fields the dialog never shows.
    options_ = options;
    frame::sbLoadCaptions(this, QStringLiteral("PRINTOPTIONS"), QString());
    // The captions take the width of the language's words.
    for (const char* name : {"lblOutput", "lblFile", "lblCopies", "lblFirst", "lblLast"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->adjustSize();
    ui::sbPaintSkin(this);
    ui::sbSetIcons(this);
    QString shown = boxText;
    // A bare CR becomes a line break, and trimmed() removes line breaks at either end.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblText_->setText(shown.trimmed());

    cboOutput_->clear();
    if (options.askOutput) cboOutput_->addItem(text("optPreview", QStringLiteral("Preview")), kPreviewEntry);
    cboOutput_->addItem(text("optPdf", QStringLiteral("PDF file")), kPdfEntry);
    for (const QString& printer : InstalledPrinters()) cboOutput_->addItem(printer, kPrinterEntry);
    // Index 0 is the fallback when nothing matches. For example, if askOutput is false and the
    // output is Preview, or the saved printer is no longer installed, the first entry is chosen.
    int current = 0;
    for (int i = 0; i < cboOutput_->count(); ++i) {
        const int kind = cboOutput_->itemData(i).toInt();
        if ((options.output == OutputKind::Preview && kind == kPreviewEntry) ||
            (options.output == OutputKind::PdfFile && kind == kPdfEntry) ||
            (options.output == OutputKind::Printer && kind == kPrinterEntry &&
             cboOutput_->itemText(i) == options.printer)) {
            current = i;
            break;
        }
    }
    cboOutput_->setCurrentIndex(current);
    txtFile_->setText(QDir::toNativeSeparators(options.pdfFile));
    spnCopies_->setValue(std::max(1, options.copies));
    // The page maximum is set only when the page count is known; with pages ≤ 0 the limit stays at
    // 99999.
    if (options.pages > 0) {
        spnFirst_->setMaximum(options.pages);
        spnLast_->setMaximum(options.pages);
    }
    spnLast_->setSpecialValueText(text("optAllPages", QStringLiteral("last")));
    // First is set before last, so the valueChanged handler cannot change the last page
    // afterwards. setValue clamps to the range: with pages 10 and lastPage 20, the box shows 10.
    spnFirst_->setValue(std::max(1, options.firstPage));
    spnLast_->setValue(std::max(0, options.lastPage));
    // Called directly because setCurrentIndex emits nothing when the index is already the selected
    // one, which is common right after refilling the combo.
    outputChanged();
    ui::RefreshButtons(this);
    cboOutput_->setFocus();
}

void frmPrintOptions::outputChanged() {
    const int kind = cboOutput_->currentData().toInt();
    txtFile_->setEnabled(kind == kPdfEntry);
    btnBrowse_->setEnabled(kind == kPdfEntry);
    // Copies apply only when the output is a printer.
    spnCopies_->setEnabled(kind == kPrinterEntry);
    // The captions dim with their fields, so a field that does not apply looks it.
    for (const auto& [caption, field] : {std::pair{"lblFile", static_cast<QWidget*>(txtFile_)},
                                         std::pair{"lblCopies", static_cast<QWidget*>(spnCopies_)}})
        if (auto* label = findChild<QLabel*>(QLatin1String(caption))) label->setEnabled(field->isEnabled());
    ui::RefreshButtons(this);
}

void frmPrintOptions::browse() {
    // The save dialog opens at the current text. Cancelling it returns an empty name, which leaves
    // the field untouched.
    const QString file = QFileDialog::getSaveFileName(this, text("lblFile", QStringLiteral("PDF file")),
                                                      txtFile_->text(), QStringLiteral("PDF (*.pdf)"));
    if (!file.isEmpty()) txtFile_->setText(QDir::toNativeSeparators(file));
}

PrintOptions frmPrintOptions::options() const {
    PrintOptions o = options_;
    // The default case covers kPrinterEntry, and it also takes the printer's name from the entry
    // text.
    switch (cboOutput_->currentData().toInt()) {
        case kPreviewEntry:
            o.output = OutputKind::Preview;
            break;
        case kPdfEntry:
            o.output = OutputKind::PdfFile;
            break;
        default:
            o.output = OutputKind::Printer;
            o.printer = cboOutput_->currentText();
            break;
    }
    // The file name is returned even when the output is not PDF, so it can be shown again next
    // time.
    o.pdfFile = QDir::fromNativeSeparators(txtFile_->text().trimmed());
    // The extension test ignores case. "report" becomes "report.pdf", while "Report.PDF" is kept
    // as it is.
    if (o.output == OutputKind::PdfFile && !o.pdfFile.isEmpty() &&
        !o.pdfFile.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        o.pdfFile += QLatin1String(".pdf");
    o.copies = spnCopies_->value();
    o.firstPage = spnFirst_->value();
    o.lastPage = spnLast_->value();
    // The same rule as the spin box handler: first 7 with last 3 gives last 7, and last 0 still
    // means "to the end".
    if (o.lastPage != 0 && o.lastPage < o.firstPage) o.lastPage = o.firstPage;
    return o;
}

void frmPrintOptions::onOK() {
    // The dialog stays open with focus on the empty field instead of accepting.
    if (cboOutput_->currentData().toInt() == kPdfEntry && txtFile_->text().trimmed().isEmpty()) {
        txtFile_->setFocus();  // a PDF file needs a name
        return;
    }
    accept();
}

void frmPrintOptions::onCancel() {
    reject();
}

// A close request from the window manager is accepted and then treated exactly like Cancel, so
// exec() returns Rejected.
void frmPrintOptions::closeEvent(QCloseEvent* event) {
    event->accept();
    onCancel();
}

bool frmPrintOptions::previewKey(QKeyEvent* event) {
    return ui::OkCancelKey(
        event, [this] { onOK(); }, [this] { onCancel(); });
}

}  // namespace report
