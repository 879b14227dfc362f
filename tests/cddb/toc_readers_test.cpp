// The table-of-contents readers without a CD drive: every route fails quickly with the empty text.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryFile>

#include "cddb/TocReaders.h"

using namespace cddb;

TEST(TocReaders, NoDriveOrNoDeviceGivesTheEmptyText) {
    QTemporaryFile notADevice;
    ASSERT_TRUE(notADevice.open());
    notADevice.write("not a drive");
    notADevice.flush();
    for (const QString& drive : {QString(), QString("/nonexistent/sr9"), notADevice.fileName()}) {
        cSPTI spti;
        EXPECT_FALSE(spti.InitMediaToc(drive));
        cMCI mci;
        EXPECT_FALSE(mci.InitMediaToc(drive));
        cASPI aspi;  // without a reference the scan does not start
        EXPECT_FALSE(aspi.InitMediaToc(drive));
        for (int route = kInterfaceAuto; route <= kInterfaceCdrom; ++route)
            EXPECT_EQ(GetMediaTOC(drive, route), "") << drive.toStdString() << " route " << route;
        EXPECT_EQ(GetMediaTOC(drive, 7), "");  // an unknown route tries nothing
    }
}

TEST(TocReaders, ReadingAsideReturnsWithinItsTime) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(GetMediaTOCWithin("/nonexistent/sr9", kInterfaceAuto, 5000), "");
    EXPECT_LT(clock.elapsed(), 4000);
    // Whatever the machine has, the first drive is a device path or nothing.
    const QString drive = GetCDDrive();
    EXPECT_TRUE(drive.isEmpty() || drive.startsWith("/dev/")) << drive.toStdString();
}
