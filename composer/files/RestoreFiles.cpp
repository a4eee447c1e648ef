/*
 * Restores each listed page from its backup, in list order, by copying the backup file that
 * BackupPathFor names over the page, and counts the results in a TRestoreResult. A page whose
 * backup is not a regular file, or whose copy throws, gets a message through Services(), is
 * counted as failed, and the loop moves on to the next page.
 */
#include "composer/files/RestoreFiles.h"
#include "composer/files/CopyFile.h"
#include "composer/writer/PageFileSystem.h"
#include "platform/Services.h"

#include <QFileInfo>

TRestoreResult RestoreFiles(const QStringList& files, const QString& programDir, const QString& site, bool several,
                            const std::function<void(int, int)>& progress)
{
    TRestoreResult result;
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        // The number passed is 1-based and is sent before the page is handled, so the third of
        // five pages reports (3, 5).
        if (progress)
            progress(i + 1, total);
        const QString& file = files[i];
        const QString backup = BackupPathFor(programDir, site, file);
        // A directory or anything else that is not a regular file at the backup path counts as a
        // missing backup.
        if (!QFileInfo(backup).isFile()) {
            Services().ShowMessage(QStringLiteral("Selected File does not exist to restore from"));
            ++result.Failed;
            continue;
        }
        try {
            // EFOpenError is caught ahead of the general Exception handler, so a backup that
            // cannot be opened gets its own message.
            CopyFileTo(backup, file);
            ++result.Restored;
        } catch (const EFOpenError&) {
            QString text = QStringLiteral("File : ") + backup + QStringLiteral(" Could Not be Opened")
                           + QStringLiteral("\nCheck to Make Sure File Exists and update list accordingly.");
            // The note that the run goes on is added only when more than one page was selected.
            if (several)
                text += QStringLiteral("\nProcess Will Continue With Next File.");
            Services().ErrorBox(text);
            ++result.Failed;
        } catch (const Exception& e) {
            // The page stays as it was (the copy is written beside it and renamed).
            Services().ErrorBox(e.Message());
            ++result.Failed;
        }
    }
    return result;
}
