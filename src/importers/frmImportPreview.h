#pragma once
// The import of a Tellico or GCstar collection, reached from the import-export window: the file,
// then per collection of the file its target category, its field mapping (each field to another
// generic field or "not imported"), the counts of cards, elements and pictures, and what will be
// skipped and why, likely duplicates included (imported or skipped by the box below the list). The
// import runs with a progress window and Cancel (CollectionImport.h).
//
//     importers::frmImportPreview window(parent);
//     window.sbInit();          // captions of section IMPORTCOLLEZIONE
//     window.sbOpen(path);      // optional: a file chosen beforehand
//     window.exec();
// The file dialog is replaceable for tests.

#include <functional>
#include <memory>

#include "CollectionImport.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace importers {

class frmImportPreview : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmImportPreview(QWidget* parent = nullptr);
    ~frmImportPreview() override;

    void sbInit();
    // Reads the file and shows its first collection; a file that cannot be read shows its message.
    bool sbOpen(const QString& path);
    // Writes the collections; returns whether cards were written.
    bool sbImport();

    std::function<QString(QWidget*)> fileDialog;
    int progressDelayMs = 400;

    QComboBox* cboCollezione() const { return cboCollezione_; }
    QComboBox* cboCategoria() const { return cboCategoria_; }
    QTableWidget* tblMappa() const { return tblMappa_; }
    QLabel* lblConteggi() const { return lblConteggi_; }
    QListWidget* lstSaltati() const { return lstSaltati_; }
    QCheckBox* chkDoppioni() const { return chkDoppioni_; }
    QPushButton* button(const char* name) const;
    CollectionImport* import() const { return import_.get(); }

signals:
    void imported();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    // The file dialog, from the file's caption or its browse button.
    void chooseFile();
    void showCollection(int index);
    void fillMapping();
    void refreshPlan();

    std::unique_ptr<CollectionImport> import_;
    int current_ = -1;
    QLabel* lblFile_;
    QLineEdit* txtFile_;
    QComboBox* cboCollezione_;
    QComboBox* cboCategoria_;
    QTableWidget* tblMappa_;
    QLabel* lblConteggi_;
    QListWidget* lstSaltati_;
    QCheckBox* chkDoppioni_;
};

}  // namespace importers
