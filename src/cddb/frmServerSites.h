#pragma once
// The server window of the CDDB client: lists the CDDB server sites (host, latitude, longitude,
// description) and returns the one the user selects. Opened through ChooseServer (CddbWindows.h),
// which the client's GetServer calls for a number beyond its list; nothing else wires it.

#include "ui/SkinnedWindow.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace cddb {

class frmServerSites : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit frmServerSites(QWidget* parent = nullptr);

    // Fills the list from the sites lines; call before exec().
    void sbInit(const QStringList& sitesLines);
    // The chosen row (1-based) once the window has closed; 1 when it was closed without a choice.
    int choice() const { return choice_; }

    QTreeWidget* lstServers() const { return lstServers_; }
    QPushButton* cmdSelect() const { return cmdSelect_; }
    void onSelect();

protected:
    bool previewKey(QKeyEvent* event) override;

private:
    QLabel* title_;
    QTreeWidget* lstServers_;
    QPushButton* cmdSelect_;
    int choice_ = 1;
    bool chosen_ = false;
};

}  // namespace cddb
