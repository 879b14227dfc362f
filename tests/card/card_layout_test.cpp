// The card window as a user meets it: no two controls overlap in any section of any category, the
// section is marked from the start, a click on a section's tab never leaves a text selected that the
// next key press replaces, and check boxes show their box ticked or not.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CardWindowFixture.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "ui/CheckBox.h"
#include "ui/ImageButton.h"
#include "ui/Theme.h"
#include "ui/frmSkin.h"

namespace {

// Whether `inner` is the box that `frame` draws its rounded frame around.
bool isFrameOfItsBox(const QWidget* frame, const QWidget* inner) {
    return qobject_cast<const ui::RoundedFrame*>(frame) && !inner->property("column").toString().isEmpty() &&
           frame->geometry().contains(inner->geometry());
}

// Pairs of shown controls of a panel whose rectangles overlap (a box inside its own frame aside).
QStringList overlaps(QWidget* panel) {
    std::vector<QWidget*> shown;
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden() || w->objectName().startsWith("imgBtn")) continue;  // under its button
        shown.push_back(w);
    }
    QStringList found;
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (!a->geometry().intersects(b->geometry())) continue;
            if (isFrameOfItsBox(a, b) || isFrameOfItsBox(b, a)) continue;
            auto name = [](const QWidget* w) {
                return w->objectName() + "(" + w->property("index").toString() + ")";
            };
            found << name(a) + " / " + name(b);
        }
    return found;
}

TEST_F(CardWindow, NoTwoControlsOverlapInAnySectionOfAnyCategory) {
    for (int category = 1; category <= 9; ++category) {
        open(category, 0, kChange);
        for (int section = 1; section <= kSections; ++section) {
            window->setIDSezione(section);
            QWidget* panel = control<QWidget>("picSect", section - 1);
            ASSERT_TRUE(panel);
            EXPECT_EQ(overlaps(panel).join("; ").toStdString(), "")
                << "category " << category << ", section " << section;
        }
        window->hide();
    }
}

TEST_F(CardWindow, TheSectionShownIsMarkedFromTheStart) {
    window->setIDCategoria(1);
    window->setIDScheda(0);
    window->setIDOperazione(kNew);
    window->setIDSezione(1);  // set while the window is still hidden, as the browser does
    window->show();
    QWidget* mark = control<QWidget>("shpSect");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->y(), control<QLabel>("lblSect", 0)->y());
}

TEST_F(CardWindow, ATabClickNeverLeavesATextSelectedForTheNextKey) {
    open(1, 0, kNew);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* title = control<QLineEdit>("txtMain1");
    title->setText("Kind of Blue");
    auto* artist = control<QLineEdit>("txtDescrizione", 0);
    artist->setText("Miles Davis");
    artist->setFocus();
    // A click on the "Notes" tab, then typing.
    QTest::mousePress(control<QLabel>("lblSect", 2), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClicks(focus, "zz");
    EXPECT_EQ(title->text(), "Kind of Blue");
    EXPECT_EQ(artist->text(), "Miles Davis");
    auto* notes = control<QPlainTextEdit>("txtAggiunte");
    ASSERT_TRUE(notes);
    EXPECT_EQ(focus, notes) << "the first box of the section shown";
    EXPECT_EQ(notes->toPlainText(), "zz");

    // Back to the first section with a text in the box: the cursor goes after it.
    QTest::mousePress(control<QLabel>("lblSect", 0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(QApplication::focusWidget(), "!");
    EXPECT_EQ(artist->text(), "Miles Davis!");
    EXPECT_EQ(title->text(), "Kind of Blue");
}

TEST_F(CardWindow, CheckBoxesShowTheirBoxTickedOrNotInBothSkins) {
    for (const QString& skin : ui::SkinNames(frame::folders().skins)) {
        frame::SetCurrentSkin(skin);
        ui::SkinHolder().sbLoadSkin();
        emit ui::SkinHolder().skinChanged();
        open(1, 0, kView);
        window->setIDSezione(8);
        auto* lent = control<ui::CheckBox>("chkAltro8");
        ASSERT_TRUE(lent) << skin.toStdString();
        ASSERT_TRUE(lent->isVisible());
        const QImage shot = window->grab().toImage();
        const QRect box = lent->boxRect().translated(lent->mapTo(window.get(), QPoint()));
        // The box stands apart from the panel behind it, disabled and unticked as it is here: its
        // border and its inside against the background just outside it.
        auto value = [&](QPoint at) { return shot.pixelColor(at).value(); };
        const int outside = value(QPoint(box.left() - 3, box.center().y()));
        const int border = value(QPoint(box.left(), box.center().y()));
        const int inside = value(box.center());
        EXPECT_GT(std::max(std::abs(border - outside), std::abs(inside - outside)), 60) << skin.toStdString();
        EXPECT_GT(std::abs(border - inside), 60) << skin.toStdString();
        window->hide();
    }
}

TEST_F(CardWindow, InViewModeThePickerShowsValuesButChangesNothing) {
    window->setValuePicker([](const QString&, const QString&) { return QStringLiteral("Picked"); });
    open(1, 0, kView);
    auto* format = control<QLineEdit>("txtDescrizione", 2);
    QTest::mouseDClick(format, Qt::LeftButton);
    EXPECT_EQ(format->text(), "");
    window->setIDOperazione(kChange);
    QTest::mouseDClick(format, Qt::LeftButton);
    EXPECT_EQ(format->text(), "Picked");
}

TEST_F(CardWindow, TheThumbnailKeepsThePicturesProportions) {
    const QString folder = frame::folders().userData + "cat/1/";
    ASSERT_TRUE(QImage(200, 100, QImage::Format_RGB32).save(folder + "wide.png"));
    ASSERT_TRUE(QImage(50, 100, QImage::Format_RGB32).save(folder + "tall.png"));
    open(1, 0, kNew);
    auto* thumbnail = control<QWidget>("imgPicture");
    control<QLineEdit>("txtMain2")->setText("usr\\kupro\\cat\\1\\wide.png");
    EXPECT_EQ(thumbnail->geometry(), QRect(kThumbnailBox.x(), kThumbnailBox.y() + 18, 72, 36));
    control<QLineEdit>("txtMain2")->setText("usr\\kupro\\cat\\1\\tall.png");
    EXPECT_EQ(thumbnail->geometry(), QRect(kThumbnailBox.x() + 18, kThumbnailBox.y(), 36, 72));
}

TEST_F(CardWindow, HelpThatTheDesktopCannotOpenIsToldWithItsPath) {
    // The test platform has no program that opens pages, as a desktop without a browser.
    open(1, 0, kView);
    QString told;
    testmodal::WhenModal([&](QWidget* dialog) {
        told = dialog->findChild<QLabel*>("lblMsg")->text();
        testmodal::PressKey(dialog, Qt::Key_Return);
    });
    press("btnHelp");
    EXPECT_TRUE(told.startsWith(frame::errApertura)) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(frame::folders().installation)));
    EXPECT_TRUE(told.endsWith("index.htm")) << told.toStdString();
}

// Every section of every category in both skins, for a person to look at, taken only when asked
// for: TROVEX2_CARD_SHOTS=<folder> (run under a real display such as Xvfb).
TEST_F(CardWindow, ScreenshotsOfEverySection) {
    const QString folder = qEnvironmentVariable("TROVEX2_CARD_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "TROVEX2_CARD_SHOTS not set";
    for (const QString& skin : ui::SkinNames(frame::folders().skins)) {
        frame::SetCurrentSkin(skin);
        ui::SkinHolder().sbLoadSkin();
        emit ui::SkinHolder().skinChanged();
        for (int category = 1; category <= 9; ++category) {
            window->move(0, 0);
            open(category, 0, kNew);
            control<QLineEdit>("txtMain1")->setText("Sample card");
            window->appendElementRow(1, {"First element", "2:31", "", "", "", "", "", ""}, false);
            for (int section = 1; section <= kSections; ++section) {
                if (control<QLabel>("lblSect", section - 1)->isHidden()) continue;
                window->setIDSezione(section);
                QTest::qWait(50);
                window->grab().save(QString("%1/%2-cat%3-sect%4.png")
                                        .arg(folder, skin)
                                        .arg(category)
                                        .arg(section, 2, 10, QChar('0')));
            }
            window->hide();
        }
    }
}

}  // namespace
