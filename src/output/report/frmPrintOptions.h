#pragma once
// The print options dialog frmPrintOptions: where the run goes (the preview, a PDF file or one of the
// installed printers), how many copies, and the first and last page.
//
// How it is used (WidgetJobUi does it for the engine):
//     frmPrintOptions dialog(owner);
//     dialog.sbInit(options, text);      // captions of section PRINTOPTIONS, the choices filled in
//     if (dialog.exec() == QDialog::Accepted) options = dialog.options();
// OK (or Enter) accepts; Cancel, Escape and a close request from the window manager cancel.

#include "JobUi.h"
#include "ui/ImageButton.h"
#include "ui/SkinnedWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace report {

class frmPrintOptions : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmPrintOptions(QWidget* parent = nullptr);
    void sbInit(const PrintOptions& options, const QString& text);
    PrintOptions options() const;

    QComboBox* cboOutput() const { return cboOutput_; }
    QLineEdit* txtFile() const { return txtFile_; }
    QSpinBox* spnCopies() const { return spnCopies_; }
    QSpinBox* spnFirst() const { return spnFirst_; }
    QSpinBox* spnLast() const { return spnLast_; }

    void onOK();
    void onCancel();

protected:
    bool previewKey(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void browse();
    void outputChanged();
    QString text(const char* key, const QString& fallback) const;

    PrintOptions options_;
    QLabel* lblText_;
    QComboBox* cboOutput_;
    QLineEdit* txtFile_;
    ui::ImageButton* btnBrowse_;
    QSpinBox* spnCopies_;
    QSpinBox* spnFirst_;
    QSpinBox* spnLast_;
    ui::ImageButton* btnOK_;
    ui::ImageButton* btnCancel_;
};

// A skinned spin box: black, light green digits, like the windows' text boxes.
QSpinBox* MakeSpinBox(QWidget* parent, const QString& name, const QRect& geometry);

}  // namespace report
