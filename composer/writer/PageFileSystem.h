#pragma once
// The files the update run touches, behind a seam so tests can make any step fail (a full
// disk, an unwritable folder) without touching the machine.
#include <QByteArray>
#include <QString>
#include <exception>

class IPageFileSystem {
public:
    virtual ~IPageFileSystem() = default;
    virtual bool Exists(const QString& path) = 0;
    // The whole file; throws EInOutError (EFOpenError when it cannot be opened).
    virtual QByteArray ReadFile(const QString& path) = 0;
    // Replaces the file atomically (temporary file, flush, rename; the file mode is kept).
    // A read-only page is refused. Throws EInOutError; on failure the file is unchanged.
    virtual void WriteFile(const QString& path, const QByteArray& bytes) = 0;
    // Copies `source` to `destination`, creating the destination's folders below `root`
    // (which must exist). Throws EInOutError; the destination is never half-written.
    virtual void Backup(const QString& source, const QString& destination, const QString& root) = 0;
};

// The real files.
class TPageFileSystem : public IPageFileSystem {
public:
    bool Exists(const QString& path) override;
    QByteArray ReadFile(const QString& path) override;
    void WriteFile(const QString& path, const QByteArray& bytes) override;
    void Backup(const QString& source, const QString& destination, const QString& root) override;
};

// True for the failures of reading, writing, opening and creating files (EInOutError, which
// EFOpenError and EFCreateError belong to).
bool IsFileError(const std::exception& e);

// Where the backup of `path` lives: the site's backup folder (program home + site) mirrors
// the page's full path, so two pages of the same name never share a backup. Restore uses
// the same mapping.
QString BackupFolderFor(const QString& programDir, const QString& site);
QString BackupPathFor(const QString& programDir, const QString& site, const QString& path);
