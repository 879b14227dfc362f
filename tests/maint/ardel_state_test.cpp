// The maintenance window's refresh table and the rules for a chosen ZIP file, without a display.

#include <gtest/gtest.h>

#include "maint/ArdelState.h"
#include "maint/ArdelTexts.h"
#include "maint/Operations.h"

using maint::ArdelView;

// Each row has an operation, the three box flags (mdb, zip, path) and the expected view, whose
// fields are in the order of the column comment followed by the guide text. The rows show that
// backup needs mdb and zip, restore needs zip and path, and compact needs mdb alone. Only restore
// enables lblPath. Running disables everything, including end.
TEST(ArdelRefresh, EachStateEnablesWhatItsRowSays) {
    struct Case {
        int operation;
        bool mdb, zip, path;
        ArdelView expected;
    } cases[] = {
        // operations, start, cancel, end, lblMDBFile, lblZIPFile, lblPath
        {maint::kIdle, true, true, true, {true, false, false, true, false, false, false, maint::GuideIdle()}},
        {maint::kRunning,
         true,
         true,
         true,
         {false, false, false, false, false, false, false, maint::GuideRunning()}},
        {maint::kBackup,
         true,
         true,
         false,
         {false, true, true, true, true, true, false, maint::GuideBackup()}},
        {maint::kBackup,
         true,
         false,
         true,
         {false, false, true, true, true, true, false, maint::GuideBackup()}},
        {maint::kBackup,
         false,
         true,
         true,
         {false, false, true, true, true, true, false, maint::GuideBackup()}},
        {maint::kRestore,
         false,
         true,
         true,
         {false, true, true, true, false, true, true, maint::GuideRestore()}},
        {maint::kRestore,
         true,
         true,
         false,
         {false, false, true, true, false, true, true, maint::GuideRestore()}},
        {maint::kRestore,
         true,
         false,
         true,
         {false, false, true, true, false, true, true, maint::GuideRestore()}},
        {maint::kCompact,
         true,
         false,
         false,
         {false, true, true, true, true, false, false, maint::GuideCompact()}},
        {maint::kCompact,
         false,
         true,
         true,
         {false, false, true, true, true, false, false, maint::GuideCompact()}},
    };
    // The message prints the three flags as digits, for example "boxes 110" for the backup row
    // without a path.
    for (const Case& c : cases)
        EXPECT_EQ(maint::RefreshFor(c.operation, c.mdb, c.zip, c.path), c.expected)
            << "operation " << c.operation << " boxes " << c.mdb << c.zip << c.path;
}

// Every line after the first starts with a space after the CRLF, as " 2) Click Start…" shows.
TEST(ArdelRefresh, GuideTextsAreLinesJoinedByCrLfWithTheLeadingSpaces) {
    EXPECT_EQ(maint::GuideCompact(),
              "1) The database file (.mdb) is chosen\r\n 2) Click Start to begin the operation");
    EXPECT_EQ(maint::GuideBackup().split("\r\n").size(), 3);
    // value(2) is empty if there are fewer than three lines, so startsWith fails rather than
    // crashing.
    EXPECT_TRUE(maint::GuideRestore().split("\r\n").value(2).startsWith(" 3) "));
}

// Backup appends ".zip" unless the name already ends in .zip in any case. Restore returns empty
// unless it does. Empty and blank input give empty for both. Only the final suffix counts:
// "/b/night.zip.bak" becomes "/b/night.zip.bak.zip" for a backup and is refused for a restore.
TEST(ArdelZipChoice, BackupAppendsZipAndRestoreAcceptsOnlyZipInAnyCase) {
    struct Case {
        const char* chosen;
        const char* backup;
        const char* restore;
    } cases[] = {
        {"", "", ""},
        {"/b/night", "/b/night.zip", ""},
        {"/b/night.zip", "/b/night.zip", "/b/night.zip"},
        {"/b/night.ZIP", "/b/night.ZIP", "/b/night.ZIP"},
        {"/b/night.Zip", "/b/night.Zip", "/b/night.Zip"},
        {"   ", "", ""},
        {"/b/night.zip.bak", "/b/night.zip.bak.zip", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(maint::BackupZipChoice(c.chosen), QString(c.backup)) << c.chosen;
        EXPECT_EQ(maint::RestoreZipChoice(c.chosen), QString(c.restore)) << c.chosen;
    }
}

// A backup target may not be the database itself or any file in the database's folder
// ("/inst/…/db/backup.zip"). "/inst/…/db/../backup.zip" is accepted because it resolves to the
// parent folder. A backup name without a suffix is valid because ".zip" will be appended. A
// restore needs a .zip suffix in any case, and an empty box is invalid for both.
TEST(ArdelZipChoice, ATypedArchiveIsCheckedAsAChosenOne) {
    const QString db = "/inst/usr/kupro/db/dbTrovex2.mdb";
    struct Case {
        int operation;
        const char* typed;
        bool valid;
    } cases[] = {
        {maint::kBackup, "", false},
        {maint::kBackup, "/b/night", true},
        {maint::kBackup, "/b/night.ZIP", true},
        {maint::kBackup, "/inst/usr/kupro/db/dbTrovex2.mdb", false},
        {maint::kBackup, "/inst/usr/kupro/db/backup.zip", false},
        {maint::kBackup, "/inst/usr/kupro/db/../backup.zip", true},
        {maint::kRestore, "/b/night.zip", true},
        {maint::kRestore, "/b/NIGHT.ZIP", true},
        {maint::kRestore, "/b/night", false},
        {maint::kRestore, "", false},
    };
    // The message names the operation and the typed text.
    for (const Case& c : cases)
        EXPECT_EQ(maint::ZipBoxValid(c.operation, c.typed, db), c.valid) << c.operation << " " << c.typed;
}
