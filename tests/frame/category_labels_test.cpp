// Which category label file a category folder's captions come from: the installation's language
// picks "lang_<code>.ini" where the folder has one, and "lang.ini" otherwise, so an English
// installation and a folder made before the language's files existed read exactly what they read.
// The shipped Italian label files hide, show and flag exactly what the English ones do.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

const QString kSections[] = {"CONFIG",   "MAIN",    "DESCRIZIONE", "PRINCIPALI", "AGGIUNTE",
                             "ELEMENTI", "GIUDIZI", "CRITICA",     "TECNICI",    "ALTRO",
                             "IMMAGINI", "SUONI",   "FILMATI"};

}  // namespace

TEST(CategoryLabelFile, TheInstallationsLanguagePicksTheFolderLabelFile) {
    QTemporaryDir dir;
    const QString language = dir.filePath("lang.ini");
    const QString both = dir.filePath("both/"), englishOnly = dir.filePath("old/");
    ASSERT_TRUE(QDir().mkpath(both) && QDir().mkpath(englishOnly));
    ASSERT_TRUE(write(both + "lang.ini", "[CONFIG]\r\nname=Books\r\n"));
    ASSERT_TRUE(write(both + "lang_it.ini", "[CONFIG]\r\nname=Libri\r\n"));
    ASSERT_TRUE(write(both + "lang_de.ini",
                      "[CONFIG]\r\nname=B\xfc"
                      "cher\r\n"));
    ASSERT_TRUE(write(englishOnly + "lang.ini", "[CONFIG]\r\nname=Books\r\n"));
    frame::folders().languageFile = language;

    struct Case {
        const char* languageFile;  // the installation's language file; null: none
        const char* folder;
        const char* expected;  // the category's name as the card window shows it
    } const cases[] = {
        {"[LANGUAGE]\r\ncode=en\r\n", "both/", "Books"},
        {"[LANGUAGE]\r\ncode=it\r\n", "both/", "Libri"},
        {"[LANGUAGE]\r\ncode= IT \r\n", "both/", "Libri"},
        {"[LANGUAGE]\r\ncode=de\r\n", "both/",
         "B\xc3\xbc"
         "cher"},
        {"[LANGUAGE]\r\ncode=fr\r\n", "both/", "Books"},      // no French file: the folder's own
        {"[LANGUAGE]\r\ncode=it\r\n", "old/", "Books"},       // a folder from before the Italian files
        {"[LANGUAGE]\r\ncode=../it\r\n", "both/", "Books"},   // not a language code
        {"[MSGERROR]\r\nerrOmesso=x\r\n", "both/", "Books"},  // a language file without its code
        {nullptr, "both/", "Books"},
    };
    for (const Case& c : cases) {
        QFile::remove(language);
        if (c.languageFile) {
            ASSERT_TRUE(write(language, c.languageFile));
        }
        const QString folder = dir.filePath(c.folder);
        const QString file = frame::CategoryLabelFile(folder);
        EXPECT_EQ(frame::GetINI("CONFIG", "name", QString(), file), QString::fromUtf8(c.expected))
            << (c.languageFile ? c.languageFile : "(no language file)") << c.folder;
        EXPECT_TRUE(file.startsWith(folder)) << file.toStdString();
    }
}

TEST(CategoryLabelFile, TheShippedItalianFilesMatchTheEnglishOnes) {
    testsupport::TempInstallation install;
    for (int category = 1; category <= 9; ++category) {
        const QString folder = frame::CategoryFolder(category);
        const QString english = folder + "lang.ini", italian = folder + "lang_it.ini";
        ASSERT_TRUE(QFile::exists(italian)) << italian.toStdString();
        for (const QString& section : kSections) {
            const QHash<QString, QString> en = frame::ReadINISection(section, english);
            const QHash<QString, QString> it = frame::ReadINISection(section, italian);
            EXPECT_EQ(en.size(), it.size()) << category << ' ' << section.toStdString();
            for (auto k = en.constBegin(); k != en.constEnd(); ++k) {
                ASSERT_TRUE(it.contains(k.key())) << category << ' ' << k.key().toStdString();
                const QString& e = k.value();
                const QString& i = it.value(k.key());
                // The same fields hidden, the same commands offered; every caption has a value.
                if (section == "CONFIG" && k.key() != "name") {
                    EXPECT_EQ(i, e) << category << ' ' << k.key().toStdString();
                }
                EXPECT_EQ(i == "-", e == "-") << category << ' ' << k.key().toStdString();
                EXPECT_FALSE(i.trimmed().isEmpty()) << category << ' ' << k.key().toStdString();
            }
        }
    }
    // The installation's language picks them: Italian captions in an Italian installation.
    frame::folders().languageFile = install.file("cfg/lang_italiano.ini");
    EXPECT_EQ(frame::GetINI("CONFIG", "name", QString(), frame::CategoryLabelFile(frame::CategoryFolder(2))),
              "Libri");
    frame::folders().languageFile = install.file("cfg/lang.ini");
    EXPECT_EQ(frame::GetINI("CONFIG", "name", QString(), frame::CategoryLabelFile(frame::CategoryFolder(2))),
              "Books");
}
