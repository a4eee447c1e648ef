#pragma once
// TAtomicFile: the one way this program writes a file. The new content goes into a
// temporary file beside the target; every write is checked, the file is flushed to disk and
// closed with its result checked, and only then renamed over the target, which keeps its
// file mode. Any failure (a full disk, a file-size limit, a read-only folder) removes the
// temporary file, leaves the target exactly as it was and raises the system's own reason
// ("No space left on device").
//
// Temporary files are named ".brevin-XXXXXXXX.tmp": short, so a target whose name already
// uses the file system's 255 bytes can still be written, and recognisably the program's own.
// A writer holds a lock on its temporary file; the first write into a folder in a process
// removes the temporary files of that folder whose writer is gone (a killed process).
#include "platform/FileErrors.h"

#include <QByteArray>
#include <QString>

class TAtomicFile {
public:
    // `path` is the file to replace or create. A symbolic link is followed: its target is
    // written and the link stays.
    explicit TAtomicFile(const QString& path);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file. EFCreateError "Cannot create file <path>: <reason>".
    void Open();
    // Appends bytes. EInOutError "Cannot write file <path>: <reason>"; the temporary file is
    // gone and the target untouched when it throws.
    void Write(const char* data, qint64 length);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // Flushes, closes and renames over the target. EInOutError as Write.
    void Commit();
    // Like Commit, but never replaces a file: false (and nothing written) when the target
    // exists by now.
    bool CommitNew();
    // Drops what was written; the target stays as it was. Safe to call at any time.
    void Cancel();

    bool IsOpen() const { return FFd >= 0; }
    // Bytes written so far.
    qint64 Size() const { return FSize; }
    // The file that is written (a link's target).
    const QString& FileName() const { return FTarget; }
    // The temporary file while open.
    const QString& TemporaryName() const { return FTemp; }

    // Writes `bytes` as the whole new content of `path` (Open, Write, Commit).
    static void WriteWhole(const QString& path, const QByteArray& bytes);

private:
    enum class TReplace { Always, Never };
    bool Finish(TReplace replace);
    [[noreturn]] void Fail(int error);

    QString FPath;
    QString FTarget;
    QString FTemp;
    int FFd = -1;
    qint64 FSize = 0;
    int FKeepMode = -1;
};

// True for a name the program gives its temporary files.
bool IsAtomicTemporaryName(const QString& fileName);
// Removes the program's temporary files in `folder` that no living writer holds; answers
// how many went.
int RemoveStaleTemporaryFiles(const QString& folder);
