/*
 * Local-file side of a transfer, backed by one of three holders: a QFile for reading, a QFile for
 * resumed writing, or a TAtomicFile for a fresh download. Any failure records the system's reason
 * and closes the file. Close decides whether a fresh copy is committed or dropped.
 */
#include "net/FileStream.h"

int CFileStream::Fail(QFileDevice& f)
{
    FErrorText = f.errorString();
    // A failed operation closes without keeping, so a fresh download copy is discarded.
    Close(false);
    return kFailed;
}

int CFileStream::Fail(const std::exception& e)
{
    FErrorText = ExceptionText(e);
    Close(false);
    return kFailed;
}

int CFileStream::OpenRead(const QString& path)
{
    // Opening always first closes whatever was open, without keeping it.
    Close(false);
    FErrorText.clear();
    FRead = std::make_unique<QFile>(path);
    if (!FRead->open(QIODevice::ReadOnly)) {
        FErrorText = FRead->errorString();
        FRead.reset();
        return kFailed;
    }
    return 0;
}

int CFileStream::OpenWrite(const QString& path, qint64 startByte)
{
    Close(false);
    FErrorText.clear();
    // A start of 0 or less writes a fresh copy through TAtomicFile instead of touching the
    // existing file.
    if (startByte <= 0) {
        FSave = std::make_unique<TAtomicFile>(path);
        try {
            FSave->Open();
        } catch (const std::exception& e) {
            return Fail(e);
        }
        return 0;
    }
    FWrite = std::make_unique<QFile>(path);
    if (!FWrite->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        FErrorText = FWrite->errorString();
        FWrite.reset();
        return kFailed;
    }
    // On this error FWrite is only released, and the file is left as it was.
    if (FWrite->size() < startByte) {
        FErrorText = QStringLiteral("The local file is shorter than the restart position.");
        FWrite.reset();
        return kFailed;
    }
    // Truncates to the restart byte and seeks there: a 1000-byte file with start 600 loses bytes
    // 600 to 999, and writing resumes at 600.
    if (!FWrite->resize(startByte) || !FWrite->seek(startByte))
        return Fail(*FWrite);
    return 0;
}

int CFileStream::Write(const char* data, qint64 length)
{
    // A fresh copy takes precedence over the resume file; at most one is open after OpenWrite.
    if (FSave) {
        try {
            FSave->Write(data, length);
        } catch (const std::exception& e) {
            return Fail(e);
        }
        return 0;
    }
    if (!FWrite)
        return kNotOpen;
    // A short write counts as a failure and closes the file.
    if (FWrite->write(data, length) != length)
        return Fail(*FWrite);
    return 0;
}

int CFileStream::Read(char* data, qint64 length)
{
    if (!FRead)
        return kNotOpen;
    // A read must return exactly length bytes, so callers ask for no more than remains.
    if (FRead->read(data, length) != length)
        return Fail(*FRead);
    return 0;
}

int CFileStream::Close(bool keep)
{
    int result = 0;
    if (FSave) {
        // Keep commits the fresh copy in place of the file; otherwise it is cancelled.
        if (keep) {
            try {
                FSave->Commit();
            } catch (const std::exception& e) {
                FErrorText = ExceptionText(e);
                result = kCloseFailed;
            }
        } else
            FSave->Cancel();
        FSave.reset();
    }
    if (FWrite) {
        // A failed flush still closes the file but reports kCloseFailed with the reason.
        if (!FWrite->flush()) {
            FErrorText = FWrite->errorString();
            result = kCloseFailed;
        }
        FWrite->close();
        FWrite.reset();
    }
    FRead.reset();
    return result;
}

qint64 CFileStream::Size() const
{
    if (FRead)
        return FRead->size();
    if (FWrite)
        return FWrite->size();
    if (FSave)
        return FSave->Size();
    return -1;
}

qint64 CFileStream::Move(qint64 distance)
{
    // Only the plain QFile holders can move, so a fresh copy answers -1.
    QFileDevice* f = FRead ? static_cast<QFileDevice*>(FRead.get()) : FWrite.get();
    if (!f)
        return -1;
    const qint64 target = f->pos() + distance;
    // A target before the start of the file, or a failed seek, gives -1.
    return target >= 0 && f->seek(target) ? target : -1;
}
