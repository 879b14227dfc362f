#pragma once
// The match window of the CDDB client: the server (or the local folder) knows several entries for the
// disc and the user picks one. Opened through ChooseMatch (CddbWindows.h), which the client calls when
// UseFirstMatch is off; nothing else wires it.

#include "ui/SkinnedWindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace cddb {

class frmFuzzyMatch : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmFuzzyMatch(QWidget* parent = nullptr);

    // Fills the list from the match lines and arranges the buttons; call before exec().
    void sbInit(const QStringList& matchLines, bool submissionAllowed);
    // The answer once the window has closed: the chosen row (1-based), 0 for no match, 1 when closed.
    int choice() const { return choice_; }

    QListWidget* lstMatch() const { return lstMatch_; }
    QPushButton* cmdSelect() const { return cmdSelect_; }
    QPushButton* cmdNoMatch() const { return cmdNoMatch_; }

    void onSelect();
    void onNoMatch();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    QLabel* title_;
    QListWidget* lstMatch_;
    QPushButton* cmdSelect_;
    QPushButton* cmdNoMatch_;
    int choice_ = 1;
    bool chosen_ = false;  // Select or No Match was pressed
};

}  // namespace cddb
