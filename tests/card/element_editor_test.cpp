// The element editor: labels and visibility from the kind's section of the category label file, taking
// a file into the category folder, the MP3 fill, the check before saving and saving with Enter.

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "TestSupport.h"
#include "card/ElementEditor.h"
#include "card/FileIntake.h"
#include "card/frmElemento.h"
#include "frame/Folders.h"
#include "frame/Language.h"
#include "media/Mp3Fixtures.h"
#include "ui/ModalDriver.h"
#include "ui/MsgDialogs.h"

using card::frmElemento;

namespace {

// Line separator used by reports and several-line fields, and joined into expected values below.
const QString kCrLf = QStringLiteral("\r\n");

// Creates the parent folder first. Returns true only when the file opened and every byte was
// written.
bool writeBytes(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Returns an empty array when the file cannot be opened, so callers cannot tell a missing file
// from an empty one.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two seconds of a 440 Hz tone, 16-bit mono PCM at 44.1 kHz, as a WAV file.
QByteArray toneWav() {
    constexpr int rate = 44100;
    QByteArray samples;
    QDataStream pcm(&samples, QIODevice::WriteOnly);
    pcm.setByteOrder(QDataStream::LittleEndian);
    // 2 seconds at 44100 samples per second gives 88200 samples of 2 bytes each, 176400 bytes. The
    // amplitude of 8000 stays well inside the 16-bit range.
    for (int i = 0; i < rate * 2; ++i) pcm << qint16(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    QByteArray out;
    QDataStream w(&out, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 bytes of fmt chunk
    // and 8 bytes of data header make 36, plus the samples.
    w << quint32(36 + samples.size());
    w.writeRawData("WAVEfmt ", 8);
    // fmt chunk: size 16, PCM format 1, one channel, the sample rate, 88200 bytes per second for
    // mono 16-bit, block align 2 and 16 bits per sample.
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(samples.size());
    return out + samples;
}

// Each test gets category 99 with the fixture label file, plus a temporary outside_ folder for
// source files. The message texts are fixed so reports can be compared word for word.
class ElementEditor : public testing::Test {
protected:
    void SetUp() override {
        frame::errImmissione = "Please check:";
        frame::errOmesso = "is missing";
        frame::errNonTrovato = "was not found";
        frame::cnfSalva = "Save?";
        catPath_ = frame::folders().userData + "cat/99/";
        ASSERT_TRUE(QDir().mkpath(catPath_));
        ASSERT_TRUE(
            QFile::copy(testsupport::fixture("card/fixtures/elemento/lang.ini"), catPath_ + "lang.ini"));
    }

    // A category folder whose label file reads chosen files as MP3 files.
    QString id3Category() {
        // Category 98 sets id3=1 in CONFIG, which ReadsId3() reports. It also has only image
        // captions, used with kind 3.
        const QString path = frame::folders().userData + "cat/98/";
        EXPECT_TRUE(writeBytes(path + "lang.ini",
                               "[CONFIG]\r\nid3=1\r\n[IMMAGINI]\r\nlblImmagini0=Images\r\n"
                               "lblImmagini1=Name\r\nlblFile=Picture\r\n"));
        return path;
    }

    // An MP3 file encoded by lame, with an ID3 version 1 tag appended when `tagged`.
    QString makeMp3(const QString& name, bool tagged) {
        // An empty result means lame is missing or failed; the tests that need the file stop on
        // their ASSERT.
        const QString lame = QStandardPaths::findExecutable("lame");
        if (lame.isEmpty()) return QString();
        const QString wav = outside_.filePath("tone.wav");
        const QString mp3 = outside_.filePath(name);
        if (!writeBytes(wav, toneWav())) return QString();
        QProcess p;
        // Constant 128 kbit/s, which the duration check at 607 relies on.
        p.start(lame, {"--quiet", "-b", "128", "--cbr", wav, mp3});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
        if (tagged) {
            // The trailing spaces test trimming: title, artist and album come back trimmed, while
            // the comment keeps its spaces at 610. The fill test expects this genre to read back
            // as "Rock".
            const mp3fixtures::TagFields tag{.title = "Title one   ",
                                             .artist = "Artist  ",
                                             .album = "Album ",
                                             .year = "2001",
                                             .comment = "Said twice  ",
                                             .track = 3,
                                             .genre = 17};
            // An ID3 version 1 tag is appended to the end of the encoded file.
            if (!writeBytes(mp3, readBytes(mp3) + mp3fixtures::id3v1(tag))) return QString();
        }
        return mp3;
    }

    testsupport::TempInstallation installation_;
    QTemporaryDir outside_;
    QString catPath_;
};

// -- labels and visibility -----------------------------------------------------------------------

TEST_F(ElementEditor, KindsReadTheirOwnSection) {
    const QString file = frame::CategoryLabelFile(catPath_);
    // A kind yields nine labels: the frame title, the seven field captions and the file caption
    // last.
    EXPECT_EQ(card::ReadElementLabels(1, file),
              QStringList({"Tracks", "Title", "Album", "-", "X", "", "Comment", "Notes", "Track file"}));
    EXPECT_EQ(card::ReadElementLabels(2, file).value(0), "Reviews");
    EXPECT_EQ(card::ReadElementLabels(2, file).value(8), "-");
    // A section the file lacks reads as nine empty labels; a kind outside 1 to 5 reads none.
    EXPECT_EQ(card::ReadElementLabels(4, file), QStringList(9, QString()));
    EXPECT_TRUE(card::ReadElementLabels(0, file).isEmpty());
    EXPECT_TRUE(card::ReadElementLabels(6, file).isEmpty());
}

TEST_F(ElementEditor, FieldsShowAsTheirLabelsSay) {
    frmElemento editor;
    editor.sbInit();
    editor.setCatPath(catPath_);
    editor.setIDTipo(1);
    EXPECT_EQ(editor.lblFrmTitle()->text(), "Tracks");
    struct Expect {
        bool caption, field;
    };
    // Labels: Title, Album, "-", "X", "", Comment, Notes.
    const Expect expected[7] = {{true, true},   {true, true}, {false, false}, {false, true},
                                {false, false}, {true, true}, {true, true}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!editor.lblElementi(i)->isHidden(), expected[i].caption);
        EXPECT_EQ(!editor.txtElementi(i)->isHidden(), expected[i].field);
        EXPECT_EQ(!editor.shpElementi(i)->isHidden(), expected[i].field);
    }
    EXPECT_EQ(editor.lblElementi(0)->text(), "Title");
    EXPECT_FALSE(editor.lblFile()->isHidden());
    EXPECT_EQ(editor.lblFile()->text(), "Track file");

    // Reviews hide the file caption and its frame; the file field itself always shows.
    editor.setIDTipo(2);
    EXPECT_EQ(editor.lblFrmTitle()->text(), "Reviews");
    EXPECT_TRUE(editor.lblFile()->isHidden());
    // Label 8 of Reviews is "-", which hides lblFile and the eighth frame but never txtFile.
    EXPECT_TRUE(editor.shpElementi(7)->isHidden());
    EXPECT_FALSE(editor.txtFile()->isHidden());
    EXPECT_TRUE(editor.txtElementi(1)->isHidden());
    EXPECT_FALSE(editor.txtElementi(5)->isHidden());

    // A kind outside 1 to 5 changes nothing.
    editor.setIDTipo(9);
    // The title keeps the Reviews text from the previous kind.
    EXPECT_EQ(editor.lblFrmTitle()->text(), "Reviews");
}

TEST_F(ElementEditor, ControlsCarryTheirNames) {
    frmElemento editor;
    const auto boxes = editor.findChildren<QWidget*>("txtElementi");
    // Seven boxes share the name txtElementi and tell themselves apart by the "index" property.
    // The eighth frame belongs to the file field, as index 7 hides with lblFile in the previous
    // test.
    ASSERT_EQ(boxes.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(boxes[i]->property("index").toInt(), i);
    EXPECT_EQ(editor.findChildren<QWidget*>("shpElementi").size(), 8);
    for (const char* name :
         {"lblElementi1", "lblElementi7", "lblFile", "txtFile", "lblFrmTitle", "btnSave", "btnCancel"})
        EXPECT_NE(editor.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(editor.txtElementi(5)), nullptr);
    EXPECT_TRUE(editor.txtFile()->isReadOnly());
}

TEST_F(ElementEditor, TypingStopsAt255CharactersButLoadedTextsAreNeverCut) {
    frmElemento editor;
    editor.setCatPath(catPath_);
    editor.setIDTipo(1);
    const QString longTitle = QString(300, 't');
    const QString longPath = "usr\\kupro\\cat\\99\\" + QString(280, 'p') + ".mp3";
    // Loading 300 characters and a path of over 280 characters is allowed, even though typing
    // stops at 255.
    editor.sbEdit({longTitle, "short", "", "", "", "", "", longPath});
    editor.show();
    auto* title = qobject_cast<QLineEdit*>(editor.txtElementi(0));
    auto* album = qobject_cast<QLineEdit*>(editor.txtElementi(1));
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClicks(title, "x");
    EXPECT_EQ(title->text(), longTitle);  // no typing past the limit
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_EQ(title->text().size(), 299);  // but shortening works
    QTest::keyClick(album, Qt::Key_End);
    QTest::keyClicks(album, QString(260, 'a'));
    // "short" takes 5 characters, so only 250 of the 260 typed a's get in.
    EXPECT_EQ(album->text().size(), 255);
    const QStringList row = editor.Row();
    EXPECT_EQ(row[0], QString(299, 't'));
    EXPECT_EQ(row[7], longPath);
}

// -- taking a file into the category folder ------------------------------------------------------------

TEST_F(ElementEditor, SameNameSizeAndContentsIsTheSameFileOthersGetPrefixes) {
    // Four files with the same name in different case: two of 10 bytes with different contents,
    // one of 20 bytes and one of 30 bytes.
    const QString first = outside_.filePath("a/Song.MP3");
    const QString sameSize = outside_.filePath("d/song.mp3");
    const QString bigger = outside_.filePath("b/song.mp3");
    const QString biggest = outside_.filePath("c/SONG.mp3");
    ASSERT_TRUE(writeBytes(first, QByteArray(10, 'a')) && writeBytes(sameSize, QByteArray(10, 'z')) &&
                writeBytes(bigger, QByteArray(20, 'b')) && writeBytes(biggest, QByteArray(30, 'c')));
    struct Step {
        QString source;
        const char* stored;
    };
    // Prefixes 1, 2, 3… are tried in turn. A name is reused only when size and contents match,
    // otherwise the next free prefix is taken. So 20 bytes skips song.mp3 and 1song.mp3 and lands
    // on 2song.mp3.
    const Step steps[] = {
        {first, "usr\\kupro\\cat\\99\\song.mp3"},      // copied under its lower-case name
        {first, "usr\\kupro\\cat\\99\\song.mp3"},      // the same file: nothing copied
        {sameSize, "usr\\kupro\\cat\\99\\1song.mp3"},  // same name and size, other bytes
        {bigger, "usr\\kupro\\cat\\99\\2song.mp3"},    // clash with other sizes
        {biggest, "usr\\kupro\\cat\\99\\3song.mp3"},   // every name taken by other files
        {sameSize, "usr\\kupro\\cat\\99\\1song.mp3"},  // found again under its prefix
        {bigger, "usr\\kupro\\cat\\99\\2song.mp3"},
    };
    for (const Step& s : steps) EXPECT_EQ(card::TakeFileIntoFolder(s.source, catPath_), s.stored);
    EXPECT_EQ(readBytes(catPath_ + "song.mp3"), QByteArray(10, 'a'));
    EXPECT_EQ(readBytes(catPath_ + "1song.mp3"), QByteArray(10, 'z'));
    EXPECT_EQ(readBytes(catPath_ + "2song.mp3"), QByteArray(20, 'b'));
    EXPECT_EQ(readBytes(catPath_ + "3song.mp3"), QByteArray(30, 'c'));
    // Five files: the four copies plus lang.ini, so no duplicate was written.
    EXPECT_EQ(QDir(catPath_).entryList(QDir::Files).size(), 5);  // with lang.ini

    // Nothing to take: nothing stored.
    EXPECT_EQ(card::TakeFileIntoFolder(outside_.filePath("none.mp3"), catPath_), "");
    EXPECT_EQ(card::TakeFileIntoFolder(outside_.path(), catPath_), "");
}

TEST_F(ElementEditor, OneImportNumbersItsClashesWithOneCounter) {
    ASSERT_TRUE(writeBytes(catPath_ + "a.mp3", "old a") && writeBytes(catPath_ + "b.mp3", "old b"));
    ASSERT_TRUE(writeBytes(outside_.filePath("a.mp3"), "new a!") &&
                writeBytes(outside_.filePath("b.mp3"), "new b!"));
    // The counter carries across calls. After a.mp3 takes prefix 1, b.mp3 gets 2b.mp3 even though
    // 1b.mp3 is free.
    int counter = 0;
    EXPECT_EQ(card::TakeFileIntoFolder(outside_.filePath("a.mp3"), catPath_, counter),
              "usr\\kupro\\cat\\99\\1a.mp3");
    EXPECT_EQ(card::TakeFileIntoFolder(outside_.filePath("b.mp3"), catPath_, counter),
              "usr\\kupro\\cat\\99\\2b.mp3");
    EXPECT_EQ(counter, 2);
}

TEST_F(ElementEditor, TheEditorStoresTheTakenFile) {
    ASSERT_TRUE(writeBytes(outside_.filePath("Photo.JPG"), "picture"));
    frmElemento editor;
    editor.setCatPath(catPath_);
    editor.setIDTipo(1);
    editor.sbEdit({"Kept", "", "", "", "", "", "", ""});
    editor.sbTakeFile(outside_.filePath("Photo.JPG"));
    // The field shows forward slashes while Row() stores backslashes. Both use the lower-case
    // name.
    EXPECT_EQ(editor.txtFile()->text(), "usr/kupro/cat/99/photo.jpg");
    EXPECT_EQ(editor.Row().value(7), "usr\\kupro\\cat\\99\\photo.jpg");
    // Without the id3 setting the fields are not touched.
    EXPECT_EQ(editor.Row().value(0), "Kept");
    // A file that went away keeps the field as it was, and the user is told why.
    QString told;
    testmodal::WhenModal([&told](QWidget* m) {
        if (auto* box = qobject_cast<ui::frmMsgError*>(m)) told = box->lblMsg()->text();
        testmodal::PressKey(m, Qt::Key_Return);
    });
    editor.sbTakeFile(outside_.filePath("gone.jpg"));
    EXPECT_EQ(editor.txtFile()->text(), "usr/kupro/cat/99/photo.jpg");
    EXPECT_EQ(editor.Row().value(7), "usr\\kupro\\cat\\99\\photo.jpg");
    // The message ends with a blank line, the file name and the system's reason in parentheses.
    EXPECT_TRUE(told.endsWith("\n\ngone.jpg (No such file or directory)")) << told.toStdString();
}

// -- the MP3 fill ----------------------------------------------------------------------------------

TEST_F(ElementEditor, Id3CategoryFillsTheFieldsFromAChosenFile) {
    const QString mp3 = makeMp3("Tagged.mp3", true);
    ASSERT_FALSE(mp3.isEmpty()) << "lame could not make the test file";
    const qint64 size = QFileInfo(mp3).size();
    frmElemento editor;
    editor.setCatPath(id3Category());
    ASSERT_TRUE(editor.ReadsId3());
    // Kind 3 uses the category's image captions. sbAddNew starts an empty row that the chosen file
    // then fills.
    editor.setIDTipo(3);
    editor.sbAddNew();
    editor.sbTakeFile(mp3);
    const QStringList row = editor.Row();
    ASSERT_EQ(row.size(), 8);
    EXPECT_EQ(row[0], "Title one");
    EXPECT_EQ(row[1], "Album - 2001");
    EXPECT_EQ(row[2], "Artist");
    // Size and the reader's duration from the size at 128 kbit/s.
    const int seconds = int(std::nearbyint(size * 8.0 / 1000 / 128));
    EXPECT_EQ(row[3], QString::number(size) + QString::asprintf(" - %02d:%02d", seconds / 60, seconds % 60));
    EXPECT_EQ(row[4], "Rock");
    EXPECT_EQ(row[5], "Said twice  ");
    // Each stream property is one line, joined by "\r\n" into cell 6.
    EXPECT_EQ(row[6], QStringList({"MPEG 1.0 (ISO/IEC 11172-3)", "Layer III", "Bit Rate: 128 Kbps.",
                                   "Sample Rate: 44100 Hz.", "Single Channel (Mono)", "Copyright: No",
                                   "CRC: No", "VBR: No", "Emphasis: No"})
                          .join(kCrLf));
    EXPECT_EQ(row[7], "usr\\kupro\\cat\\98\\tagged.mp3");
}

TEST_F(ElementEditor, RowsFromFilesTheReaderCannotFullyRead) {
    const QString mp3 = makeMp3("plain.mp3", false);
    ASSERT_FALSE(mp3.isEmpty()) << "lame could not make the test file";
    const QStringList untagged = card::ElementRowFromMp3(mp3);
    ASSERT_EQ(untagged.size(), 8);
    EXPECT_EQ(untagged[0], "");
    // With no tag, album and year are empty around the " - " joiner, and the genre reads "Blues".
    EXPECT_EQ(untagged[1], " - ");
    EXPECT_EQ(untagged[4], "Blues");
    // A file outside the installation keeps its whole path, in the stored form.
    EXPECT_EQ(untagged[7], QString(mp3).toLower().replace('/', '\\'));

    // Not an MP3 file: the places of what was not read stay empty, their labels remain.
    ASSERT_TRUE(writeBytes(outside_.filePath("text.txt"), "plain words"));
    const QStringList text = card::Mp3Fields(outside_.filePath("text.txt"));
    // "plain words" is 11 bytes, so the size is filled while the duration after " - " stays empty.
    EXPECT_EQ(text[3], "11 - ");
    EXPECT_EQ(text[6], QStringList({"", "", "Bit Rate:  Kbps.", "Sample Rate:  Hz.", "", "Copyright: No",
                                    "CRC: No", "VBR: No", "Emphasis: "})
                           .join(kCrLf));
}

// -- checking and saving --------------------------------------------------------------------------

TEST_F(ElementEditor, TheCheckWritesOneLinePerProblem) {
    ASSERT_TRUE(writeBytes(catPath_ + "here.jpg", "x"));
    struct Case {
        const char* what;
        QString main, file, report;
    };
    // Each line is "» ", the caption, then the message. The kind caption stands for an empty main
    // field and the file caption for a missing file.
    const QString omitted = "\u00BB Tracks is missing";
    const QString notFound = "\u00BB Track file was not found";
    const Case cases[] = {
        {"both good", "Title", "usr\\kupro\\cat\\99\\here.jpg", ""},
        {"no file is fine", "Title", "", ""},
        {"empty main", "", "", omitted},
        {"missing file", "Title", "usr\\kupro\\cat\\99\\gone.jpg", notFound},
        {"both, main first", "", "usr\\kupro\\cat\\99\\gone.jpg", omitted + kCrLf + notFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList row = {c.main, "", "", "", "", "", "", c.file};
        EXPECT_EQ(card::ElementCheckReport(row, "Tracks", "Track file"), c.report);
    }
}

// A length of "2:60" is no length: the check names the field; real lengths and other texts pass.
TEST_F(ElementEditor, ALengthWithSixtySecondsIsRefused) {
    struct Case {
        const char* text;
        bool refused;
    } cases[] = {{"2:60", true},    {"2:59", false},    {"0:75", true},   {"1:02:60", true},
                 {"1:60:00", true}, {"1:59:59", false}, {"12:05", false}, {"Side 2:60", false},
                 {"", false},       {"3:5", false}};
    for (const Case& c : cases) EXPECT_EQ(card::IsImpossibleLength(c.text), c.refused) << c.text;
    const QStringList row = {"Title", "Artist", "", "2:60", "", "", "", ""};
    const QStringList captions = {"Title", "Artist", "Composer", "Length", "No.", "Notes", "Lyrics"};
    // captions[3] names the length field in the report. Its message is frame::errFormato, which
    // SetUp leaves as it was.
    EXPECT_EQ(card::ElementCheckReport(row, "Tracks", "Track file", captions),
              "\u00BB Length " + frame::errFormato);
}

TEST_F(ElementEditor, AFailedCheckShowsBothLinesAndKeepsTheWindowOpen) {
    ASSERT_TRUE(writeBytes(catPath_ + "deleted.jpg", "x"));
    frmElemento editor;
    editor.sbInit();
    editor.setCatPath(catPath_);
    editor.setIDTipo(1);
    editor.sbEdit({"", "Album", "", "", "", "", "", "usr\\kupro\\cat\\99\\deleted.jpg"});
    // The file is deleted after loading, so only the check in sbSave finds it gone.
    QFile::remove(catPath_ + "deleted.jpg");
    editor.show();
    QString headline, lines;
    testmodal::WhenModal([&](QWidget* m) {
        if (auto* error = qobject_cast<ui::frmMsgError*>(m)) {
            headline = error->Messaggio();
            lines = error->Aggiunte();
        }
        testmodal::PressKey(m, Qt::Key_Return);
    });
    // sbSave returns false, leaves Saved() false and keeps the window shown.
    EXPECT_FALSE(editor.sbSave());
    EXPECT_EQ(headline, "Please check:");
    EXPECT_EQ(lines, "\u00BB Tracks is missing\r\n\u00BB Track file was not found");
    EXPECT_FALSE(editor.Saved());
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(ElementEditor, EnterInAMultiLineFieldSavesTheRow) {
    // Cell 5 already holds two lines, which must come back unchanged.
    QStringList row = {"Old title", "b", "c", "d", "e", "first line\r\nsecond line", "", ""};
    testmodal::WhenModal([&](QWidget* m) {
        auto* editor = qobject_cast<frmElemento*>(m);
        if (!editor) return;
        qobject_cast<QLineEdit*>(editor->txtElementi(0))->setText("New title");
        auto* notes = qobject_cast<QPlainTextEdit*>(editor->txtElementi(6));
        notes->setFocus();
        notes->setPlainText("typed");
        // The confirmation that follows is answered with OK.
        testmodal::WhenModal([](QWidget* confirm) { testmodal::PressKey(confirm, Qt::Key_Return); }, editor);
        // Return in a several-line box saves the row instead of adding a line. The answered
        // confirmation then lets EditElementRow return true.
        QTest::keyClick(notes, Qt::Key_Return);
    });
    ASSERT_TRUE(card::EditElementRow(nullptr, 1, catPath_, row));
    EXPECT_EQ(row, QStringList({"New title", "b", "c", "d", "e", "first line\r\nsecond line", "typed", ""}));
}

TEST_F(ElementEditor, CancelOrADeclinedConfirmationLeavesTheRow) {
    const QStringList original = {"Title", "", "", "", "", "", "", ""};
    QStringList row = original;
    // Escape on an unchanged editor closes it without a question, and the row stays untouched.
    testmodal::WhenModal([](QWidget* m) { testmodal::PressKey(m, Qt::Key_Escape); });
    EXPECT_FALSE(card::EditElementRow(nullptr, 1, catPath_, row));
    EXPECT_EQ(row, original);

    // Save, then Cancel in the confirmation: the editor stays open. Escape then asks whether to drop
    // the change; Cancel keeps the editor open, OK closes it without saving.
    QStringList asked;
    testmodal::WhenModal([&asked](QWidget* m) {
        auto* editor = qobject_cast<frmElemento*>(m);
        if (!editor) return;
        qobject_cast<QLineEdit*>(editor->txtElementi(0))->setText("Changed");
        testmodal::WhenModal(
            [editor, &asked](QWidget* confirm) {
                testmodal::PressKey(confirm, Qt::Key_Escape);
                // Each 50 ms delay lets the dialog just answered close before the next key is sent
                // to the editor.
                QTimer::singleShot(50, editor, [editor, &asked] {
                    EXPECT_TRUE(editor->isVisible());
                    testmodal::WhenModal(
                        [editor, &asked](QWidget* drop) {
                            asked << drop->findChild<QLabel*>("lblMsg")->text();
                            testmodal::PressKey(drop, Qt::Key_Escape);
                            QTimer::singleShot(50, editor, [editor, &asked] {
                                EXPECT_TRUE(editor->isVisible()) << "Cancel keeps the editor and its change";
                                testmodal::WhenModal(
                                    [&asked](QWidget* drop2) {
                                        asked << drop2->findChild<QLabel*>("lblMsg")->text();
                                        testmodal::PressKey(drop2, Qt::Key_Return);
                                    },
                                    editor);
                                testmodal::PressKey(editor, Qt::Key_Escape);
                            });
                        },
                        editor);
                    testmodal::PressKey(editor, Qt::Key_Escape);
                });
            },
            editor);
        testmodal::PressKey(editor, Qt::Key_Return);
    });
    EXPECT_FALSE(card::EditElementRow(nullptr, 1, catPath_, row));
    EXPECT_EQ(row, original);
    // Two drop-change questions were asked: one kept the editor, the second closed it without
    // saving.
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(ElementEditor, ANewRowStartsEmpty) {
    QStringList row;
    testmodal::WhenModal([](QWidget* m) {
        auto* editor = qobject_cast<frmElemento*>(m);
        if (!editor) return;
        // An empty row opens the editor in kNewRow mode with eight empty cells.
        EXPECT_EQ(editor->Mode(), frmElemento::kNewRow);
        EXPECT_EQ(editor->Row(), QStringList(8, QString()));
        qobject_cast<QLineEdit*>(editor->txtElementi(0))->setText("Only a title");
        testmodal::WhenModal([](QWidget* confirm) { testmodal::PressKey(confirm, Qt::Key_Return); }, editor);
        // The keypad Enter saves just as Return does.
        testmodal::PressKey(editor, Qt::Key_Enter);
    });
    ASSERT_TRUE(card::EditElementRow(nullptr, 1, catPath_, row));
    EXPECT_EQ(row, QStringList({"Only a title", "", "", "", "", "", "", ""}));
}

}  // namespace
