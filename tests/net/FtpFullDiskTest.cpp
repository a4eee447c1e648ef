// A download onto a disk that fills up (a small tmpfs of the test's own, or a file-size
// limit): the transfer fails with the system's reason and the local file keeps its old
// content; what fits is written whole.
#include "platform/AtomicFile.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/HostileFtp.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FtpFullDisk, ADownloadThatDoesNotFitLeavesTheLocalFile)
{
    // The disk has 1 << 20 = 1048576 bytes of space.
    TSmallDisk disk(1 << 20);
    const QString file = disk.Path() + QStringLiteral("/page.html");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old local copy");
    }
    // After the old copy is written, only 100 KiB (102400 bytes) is left free.
    disk.LeaveFree(100 * 1024);
    // The first payload, 1048576 bytes, cannot fit in 102400 free bytes; the 20000-byte one can.
    for (const int size : {1 << 20, 20000}) {
        SCOPED_TRACE(size);
        TWaitWatchdog dog(20000);
        TDataListener data;
        const QByteArray payload = RandomBytes(size, 5);
        TLoopbackPeer peer([&](TPeerConnection& c) {
            // A negative descriptor means the passive set-up failed, so the script stops.
            const int d = StartPassiveRetrieve(c, data);
            if (d < 0)
                return;
            c.Send("150 Opening BINARY mode data connection (" + QByteArray::number(size) + " bytes).\r\n");
            SendAll(d, payload);
            ::close(d);
            c.Send("226 Transfer complete.\r\n");
            c.Read(10, 2000);
        });
        TskFTP ftp;
        Configure(ftp, peer.Port());
        ftp.SetRemoteFile("page.html");
        ftp.SetLocalFile(file);
        const int code = RunAction(ftp, ftpDownload);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (size > 100 * 1024) {
            EXPECT_NE(code, 0);
            // The expected text ends with the system's own wording for a full disk, as TSmallDisk
            // reports it.
            EXPECT_EQ(ftp.LastError(), QStringLiteral("Error writing to local file. Cannot write file %1: %2").arg(file, disk.FullText()));
            EXPECT_EQ(f.readAll(), "the old local copy");
        } else {
            EXPECT_EQ(code, 0) << ftp.LastError().toStdString();
            EXPECT_TRUE(f.readAll() == payload);
        }
        // Neither a failed nor a finished download may leave an atomic-write temporary behind,
        // hidden ones included.
        for (const QString& name : QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(IsAtomicTemporaryName(name)) << name.toStdString();
    }
}
