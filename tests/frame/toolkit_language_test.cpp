// Qt's own texts follow the installation's language: the file dialogs' and standard buttons' words and
// the reasons Qt gives (an XML reader's, a file's) that our messages quote.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QXmlStreamReader>

#include "TestSupport.h"
#include "frame/Folders.h"
#include "frame/Ini.h"
#include "frame/ToolkitLanguage.h"

namespace {

QString xmlReason() {
    QXmlStreamReader xml(QByteArray("<a><b></a>"));
    while (!xml.atEnd()) xml.readNext();
    return xml.errorString();
}

QString cancelWord() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

}  // namespace

TEST(ToolkitLanguage, QtSpeaksTheLanguageOfTheLanguageFileAndEnglishAgainAfterIt) {
    testsupport::TempInstallation install;
    const QString englishReason = xmlReason();
    ASSERT_EQ(cancelWord(), "Cancel");

    frame::folders().languageFile = install.file("cfg/lang_italiano.ini");
    EXPECT_EQ(frame::LanguageCode(), "it");
    ASSERT_TRUE(frame::LoadToolkitTranslations()) << "Qt's Italian translations are not installed";
    EXPECT_EQ(cancelWord(), "Annulla");
    EXPECT_NE(xmlReason(), englishReason);

    // Back to English: nothing of the Italian catalogue stays installed.
    frame::folders().languageFile = install.file("cfg/lang.ini");
    EXPECT_EQ(frame::LanguageCode(), "en");
    EXPECT_FALSE(frame::LoadToolkitTranslations());
    EXPECT_EQ(cancelWord(), "Cancel");
    EXPECT_EQ(xmlReason(), englishReason);
}

TEST(ToolkitLanguage, ACodeThatIsNotAPlainLanguageCodeLoadsNothing) {
    testsupport::TempInstallation install;
    for (const char* code : {"", "../../etc/x", "italiano", "i"}) {
        frame::sbSetINI("LANGUAGE", "code", code, install.file("cfg/lang.ini"));
        EXPECT_EQ(frame::LanguageCode(), QString()) << code;
        EXPECT_FALSE(frame::LoadToolkitTranslations()) << code;
    }
}
