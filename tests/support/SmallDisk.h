#pragma once
// A folder on a file system that really fills up, for the tests of writing under a full
// disk. Where the test may mount (root with the capability to), it is a small tmpfs of its
// own in a private mount namespace, so nothing outlives the test; writes then fail with
// "No space left on device" once the bytes are used up. Elsewhere the folder is ordinary
// and TSmallDisk::Limit() lowers the process's file-size limit instead (SIGXFSZ ignored):
// a write past that size comes up short with "File too large", as on a full disk.
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <sys/resource.h>

class TSmallDisk {
public:
    // `bytes`: the size of the file system (a tmpfs rounds it up to whole pages).
    explicit TSmallDisk(qint64 bytes);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    QString Path() const { return FMount; }
    bool Mounted() const { return FMounted; }
    // The reason a short write gives: the system's text for ENOSPC or EFBIG.
    QString FullText() const;
    // Leaves at most `free` bytes writable: fills a tmpfs with a ballast file, or (not
    // mounted) limits every file this process writes to `free` bytes.
    void LeaveFree(qint64 free);
    // Gives the room back (removes the ballast, lifts the limit).
    void Release();
    // Free bytes of the mounted file system.
    qint64 FreeBytes() const;

private:
    QTemporaryDir FDir;
    QString FMount;
    bool FMounted = false;
    bool FLimited = false;
    rlimit FSavedLimit{};
    void (*FSavedSignal)(int) = nullptr;
};
