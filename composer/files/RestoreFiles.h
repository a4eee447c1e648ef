#pragma once
// Restore: each page gets its backup copy back (the backup store's mapping: the page's full
// path mirrored under the site's backup folder). Missing backups and failed copies are
// reported, counted and passed over; the run goes on with the next page.
#include <QStringList>
#include <functional>

struct TRestoreResult {
    int Restored = 0;
    int Failed = 0;
};

// `files` are the pages to restore, `several` says whether more than one was selected (the
// messages then say the run goes on). `progress(number, total)` runs before each page.
// Messages go through Services().
TRestoreResult RestoreFiles(const QStringList& files, const QString& programDir, const QString& site, bool several,
                            const std::function<void(int, int)>& progress = {});
