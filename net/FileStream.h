#pragma once
// CFileStream: the local file of an FTP transfer. Results are 0 or a negative code:
// -5 not open, -7 read or write failed or short (the file is then closed), -9 close failed.
// A download that starts at byte 0 writes a new copy beside the file, which replaces the
// file only when the transfer is kept (Close(true)); an existing file is never emptied by
// a transfer that then fails. Every write is checked as it is made, so a full disk fails
// the transfer at once with the system's reason.
#include "platform/AtomicFile.h"

#include <QFile>
#include <QString>
#include <memory>

class CFileStream {
public:
    static constexpr int kNotOpen = -5;
    static constexpr int kFailed = -7;
    static constexpr int kCloseFailed = -9;

    // 0, or a negative code with ErrorText() set.
    int OpenRead(const QString& path);
    // startByte 0: new content; > 0: the file's first startByte bytes stay and writing
    // continues behind them (a shorter file is an error).
    int OpenWrite(const QString& path, qint64 startByte);
    int Write(const char* data, qint64 length);
    int Read(char* data, qint64 length);
    // Keep: the written content stands; otherwise a new copy is dropped.
    int Close(bool keep = true);
    bool IsOpen() const { return FRead || FWrite || FSave; }
    qint64 Size() const;
    // Moves by a signed distance; the new position or -1.
    qint64 Move(qint64 distance);
    QString ErrorText() const { return FErrorText; }

private:
    int Fail(QFileDevice& f);
    int Fail(const std::exception& e);
    std::unique_ptr<QFile> FRead;
    std::unique_ptr<QFile> FWrite;
    std::unique_ptr<TAtomicFile> FSave;
    QString FErrorText;
};
