// The field picker's rows from a label file, and the two picker windows: OK rules, Up and Down, the
// distinct values of a column.

#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "browser/FieldPickerRows.h"
#include "browser/Pickers.h"
#include "store/CatalogueFixture.h"

using namespace browser;

namespace {

// Writes the bytes to path and returns it, so the call can be passed inline; the file closes when
// f goes out of scope.
QString writeLabelFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Fills five of the eight sections. "-" hides a field, lblDescrizione2 is an empty label,
// Descrizione has no header label, and Altro 8 has only a chk key.
const QByteArray kLabels =
    "[MAIN]\nlblMain0=Card\nlblMain1=Title\nlblMain2=-\n"
    "[DESCRIZIONE]\nlblDescrizione1=Artist\nlblDescrizione2=\nlblDescrizione3=-\n"
    "[PRINCIPALI]\nlblPrincipali10=Row\nlblPrincipali11=Position\n"
    "[ALTRO]\nlblAltro0=Other\nchkAltro8=Lent\nlblAltro9=Lent to\nlblAltro10=Due back\n"
    "[ELEMENTI]\nlblElementi1=Track\n";

class PickerTest : public CatalogueTest {};

// Keys read "section|position". A header row's column is the section's base name without a number,
// and a field's column adds its position. A header's text wraps its label in five asterisks on
// each side; a section without a header label reads "***** - *****".
TEST_F(PickerTest, RowsFollowTheLabelFile) {
    const QList<FieldRow> rows = FieldPickerRows(writeLabelFile(install.file("labels.ini"), kLabels));
    QStringList keys, columns, texts;
    for (const FieldRow& r : rows) {
        keys << r.key;
        columns << r.column;
        texts << r.text;
    }
    // Headers of all eight sections, whatever their labels; hidden and missing fields left out; an
    // empty label kept; positions 10 and 11 present; Altro 8 has no "lbl" key and is left out.
    EXPECT_EQ(keys, QStringList({"1|0", "1|1", "2|0", "2|1", "2|2", "3|0", "3|10", "3|11", "4|0", "5|0",
                                 "6|0", "7|0", "7|9", "7|10", "8|0", "8|1"}));
    EXPECT_EQ(columns[0], "sMain");
    EXPECT_EQ(columns[1], "sMain1");
    EXPECT_EQ(columns[7], "sPrincipali11");
    EXPECT_EQ(columns[13], "sAltro10");
    EXPECT_EQ(columns[15], "sElementi1");
    EXPECT_EQ(texts[0], "***** Card *****");
    EXPECT_EQ(texts[2], "***** - *****");
    EXPECT_EQ(texts[4], "");
    // The header flag is set on exactly the rows at position 0.
    for (const FieldRow& r : rows) EXPECT_EQ(r.header, r.key.endsWith("|0")) << r.key.toStdString();
}

// With no label file there are just the eight section headers.
TEST_F(PickerTest, MissingLabelFileGivesOnlyHeaders) {
    const QList<FieldRow> rows = FieldPickerRows(install.file("none.ini"));
    ASSERT_EQ(rows.size(), 8);
    for (const FieldRow& r : rows) EXPECT_TRUE(r.header);
}

// The label file is written under cat/4, which category 4 reads. Setup follows the order sbInit,
// category, response, sbFillList, then show. The second column is given zero width.
TEST_F(PickerTest, FieldPickerNeverTakesAHeaderRow) {
    writeLabelFile(install.file("usr/kupro/cat/4/lang.ini"), kLabels);
    auto response = std::make_shared<ui::cMsgRetValue>();
    frmMsgFields picker;
    picker.sbInit();
    picker.setIDCategoria(4);
    picker.setResponse(response);
    picker.sbFillList();
    picker.show();
    QTreeWidget* list = picker.lvwLst();
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->columnWidth(1), 0);
    EXPECT_FALSE(picker.btnOK()->isEnabled());  // nothing selected

    // On a header row OK stays disabled, and calling onOK anyway neither hides the window nor
    // writes a response.
    list->setCurrentItem(list->topLevelItem(0));  // header of Main
    EXPECT_FALSE(picker.btnOK()->isEnabled());
    picker.onOK();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(response->Text, "");

    // Down moves onto the first field; OK follows the selection as a click does.
    picker.moveSelection(Qt::Key_Down);
    EXPECT_EQ(list->currentItem()->data(0, kRowKeyRole).toString(), "1|1");
    EXPECT_TRUE(picker.btnOK()->isEnabled());
    // The second Down lands on the Descrizione header ("2|0"), which disables OK; Up returns to
    // "1|1".
    picker.moveSelection(Qt::Key_Down);
    EXPECT_FALSE(picker.btnOK()->isEnabled());
    picker.moveSelection(Qt::Key_Up);
    EXPECT_TRUE(picker.btnOK()->isEnabled());

    // Position 10 of Altro can be picked.
    const auto found = list->findItems("Due back", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.first());
    // Return acts as OK: the chosen column name goes into the response and the window hides.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(response->Text, "sAltro10");
    EXPECT_FALSE(picker.isVisible());
}

// Escape hides the picker without writing a response, even with the first field (item 1) selected.
TEST_F(PickerTest, EscapeLeavesTheFieldPickerWithoutAChoice) {
    auto response = std::make_shared<ui::cMsgRetValue>();
    frmMsgFields picker;
    picker.sbInit();
    picker.setIDCategoria(1);
    picker.setResponse(response);
    picker.sbFillList();
    picker.show();
    picker.lvwLst()->setCurrentItem(picker.lvwLst()->topLevelItem(1));
    QTest::keyClick(picker.lvwLst(), Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(response->Text, "");
}

// "Vinyl" is stored twice but offered once, and the empty and missing values are not offered. The
// values are sorted before comparing because the list's order is not checked.
TEST_F(PickerTest, ValuePickerOffersEachStoredValueOnce) {
    addCard(1, "a", {{"sDescrizione3", "Vinyl"}});
    addCard(1, "b", {{"sDescrizione3", "CD"}});
    addCard(2, "c", {{"sDescrizione3", "Vinyl"}});
    addCard(1, "d", {{"sDescrizione3", ""}});
    addCard(1, "e");
    auto response = std::make_shared<ui::cMsgRetValue>();
    frmMsgList picker;
    picker.sbInit();
    // The field text becomes both the window's title label and the list's column header.
    picker.setFldName("sDescrizione3");
    picker.setFldText("Format");
    picker.setResponse(response);
    picker.setTblName("tblSchede");
    picker.sbFillList();
    picker.show();
    QStringList values;
    for (int i = 0; i < picker.lvwLst()->topLevelItemCount(); ++i)
        values << picker.lvwLst()->topLevelItem(i)->text(0);
    values.sort();
    EXPECT_EQ(values, QStringList({"CD", "Vinyl"}));
    EXPECT_EQ(picker.lblFrmTitle()->text(), "Format");
    EXPECT_EQ(picker.lvwLst()->headerItem()->text(0), "Format");
    EXPECT_FALSE(picker.btnOK()->isEnabled());
    picker.moveSelection(Qt::Key_Down);
    ASSERT_TRUE(picker.btnOK()->isEnabled());
    const QString chosen = picker.lvwLst()->currentItem()->text(0);
    picker.onOK();
    EXPECT_EQ(response->Text, chosen);
    picker.dcMain().close();
}

// With no stored values for sAggiunte1 the list is empty, OK stays disabled and only Cancel can be
// used.
TEST_F(PickerTest, EmptyValuePickerKeepsOKDisabled) {
    frmMsgList picker;
    picker.sbInit();
    picker.setFldName("sAggiunte1");
    picker.setFldText("Notes");
    picker.setTblName("tblSchede");
    picker.sbFillList();
    EXPECT_EQ(picker.lvwLst()->topLevelItemCount(), 0);
    EXPECT_FALSE(picker.btnOK()->isEnabled());
    EXPECT_TRUE(picker.btnCancel()->isEnabled());
    picker.dcMain().close();
}

}  // namespace

namespace {

// A close request hides each picker with an empty response, even while a row is selected.
TEST_F(PickerTest, ACloseRequestLeavesEitherPickerWithoutAChoice) {
    addCard(1, "a", {{"sDescrizione3", "Vinyl"}});
    auto fieldsResponse = std::make_shared<ui::cMsgRetValue>();
    frmMsgFields fields;
    fields.sbInit();
    fields.setIDCategoria(1);
    fields.setResponse(fieldsResponse);
    fields.sbFillList();
    fields.show();
    fields.lvwLst()->setCurrentItem(fields.lvwLst()->topLevelItem(1));
    testsupport::RequestClose(&fields);
    EXPECT_FALSE(fields.isVisible());
    EXPECT_EQ(fieldsResponse->Text, "");

    auto valuesResponse = std::make_shared<ui::cMsgRetValue>();
    frmMsgList values;
    values.sbInit();
    values.setFldName("sDescrizione3");
    values.setFldText("Format");
    values.setResponse(valuesResponse);
    values.setTblName("tblSchede");
    values.sbFillList();
    values.show();
    values.moveSelection(Qt::Key_Down);
    testsupport::RequestClose(&values);
    EXPECT_FALSE(values.isVisible());
    EXPECT_EQ(valuesResponse->Text, "");
    values.dcMain().close();
}

}  // namespace
