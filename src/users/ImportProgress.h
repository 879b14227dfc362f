#pragma once
// The progress of a long import: a small window-modal progress window with Cancel, shown over the
// window that started it; while it is up the windows keep painting.

#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace users {

class ImportProgress {
public:
    // The window shows once the import has run for `delayMs`: a short import shows none.
    ImportProgress(QWidget* parent, const QString& label, const QString& cancel, int delayMs);
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // Shows how far the import has come and lets pending events run; false once Cancel was pressed.
    bool report(qint64 done, qint64 total);
    void finish();

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace users
