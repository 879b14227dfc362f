#pragma once
// The card window on a temporary fresh installation, with a stand-in element editor that "types"
// the rows a test lines up, and helpers that press its buttons as the user does.

#include <gtest/gtest.h>

#include <QTest>

#include "TestSupport.h"
#include "card/frmScheda.h"
#include "frame/Language.h"
#include "store/Connection.h"
#include "store/RecordSource.h"
#include "ui/ModalDriver.h"
#include "ui/SkinHolder.h"

using namespace card;

class CardWindow : public ::testing::Test {
protected:
    testsupport::TempInstallation install;
    std::unique_ptr<frmScheda> window;
    std::vector<QStringList> editorRows;  // what the stand-in element editor "types", one per call
    int editorCalls = 0;

    void SetUp() override {
        frame::sbLoadMessages();
        ui::SkinHolder().sbLoadSkin();
        window = std::make_unique<frmScheda>();
        window->sbInit();
        window->setElementEditor([this](QWidget*, int, const QString&, QStringList& row) {
            ++editorCalls;
            if (editorRows.empty()) return false;
            row = editorRows.front();
            editorRows.erase(editorRows.begin());
            return true;
        });
    }
    void TearDown() override {
        window.reset();
        store::Connection::ReleaseAll();
    }

    void open(int category, int card, int operation) {
        window->setIDCategoria(category);
        window->setIDScheda(card);
        window->setIDOperazione(operation);
        window->setIDSezione(1);
        window->show();
    }
    template <typename T>
    T* control(const QString& name, int index = -1) {
        for (T* c : window->findChildren<T*>(name))
            if (index < 0 || c->property("index").toInt() == index) return c;
        return nullptr;
    }
    void press(const QString& button, Qt::MouseButton which = Qt::LeftButton) {
        auto* b = control<QWidget>(button);
        ASSERT_TRUE(b) << button.toStdString();
        QTest::mousePress(b, which, Qt::NoModifier, QPoint(5, 5));
    }
    // Presses a button that opens a confirmation and answers it with OK.
    void pressConfirmed(const QString& button) {
        testmodal::WhenModal([](QWidget* dialog) { testmodal::PressKey(dialog, Qt::Key_Return); });
        press(button);
    }
    int cardCount() {
        store::RecordSource s;
        EXPECT_TRUE(store::OpenRecordSource(s, "SELECT * FROM [tblSchede]"));
        return s.recordset()->recordCount();
    }
};

inline QStringList row(const QString& title) {
    return {title, "", "", "", "", "", "", ""};
}
