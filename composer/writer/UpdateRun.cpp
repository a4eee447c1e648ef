/*
 * Runs the Update command in two passes over the selected pages. The first pass backs up every
 * page before any page is written. The second writes each page through TMetaWriter and stamps the
 * pages that were written. The writer's context logs into fileLog, which is cleared for each page
 * and appended to the report. A path whose backup threw is recorded and becomes a failure without
 * being written. Panels, message boxes and the clock are reached through Services().
 */
#include "composer/writer/UpdateRun.h"
#include "composer/files/CopyFile.h"
#include "composer/head/HeadExceptions.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace {

// The error box text. The line about continuing is added only with several files, since the run
// then moves on to the next page.
QString OpenFailure(const QString& path, bool multiple)
{
    QString text = QStringLiteral("File : ") + path + QStringLiteral(" Could Not be Opened") + u'\n'
        + QStringLiteral("Check to Make Sure File Exists and update list accordingly.");
    if (multiple) text += u'\n' + QStringLiteral("Process Will Continue With Next File.");
    return text;
}

}

TUpdateReport RunUpdate(const TUpdateRequest& rq, IPageFileSystem& files, IUpdateStamp* stamp, IStatusPanels* panels)
{
    TUpdateReport report;
    auto panel = [&](int i, const QString& t) {
        if (panels) panels->SetPanel(i, t);
    };
    // The run counts as multiple only when CurrentFile is "MULT" in any letter case; the number of
    // selected files is not looked at.
    const bool multiple = rq.CurrentFile.toUpper() == QLatin1String("MULT");
    TWriteSettings ws;
    ws.Tags = &rq.Tags;
    ws.SingleFile = !multiple;
    ws.Title = rq.Sources.Title;
    ws.PointerFolder = rq.PointerFolder;
    ws.PointerPaths = rq.PointerPaths;
    ws.PointerBodyTags = rq.PointerBodyTags;
    if (rq.RemoveBlanks) {
        if (multiple) {
            Services().ShowMessage(QStringLiteral("Brevin cannot remove meta tags when multiple files are selected. Please "
                                                  "select only one file or uncheck the Remove Blanks checkbox"));
            // The refusal returns before any log line or backup, so the caller shows nothing.
            report.Refused = true;
            return report;
        }
        ws.RemoveBlanks = true;
        ws.BlankTagList = ListBlankTags(rq.Sources, rq.CustomPageShown);
    }
    // A lambda, so each log line carries the time at which it was written.
    const auto now = [] { return DateTimeToStr(Services().Now()); };
    QStringList& log = report.Log;
    const int n = int(rq.SelectedFiles.size());
    report.Total = n;
    log << QStringLiteral("[ Transaction/Update Report ]") << QString() << QStringLiteral("Domain= ") + rq.Site
        << QStringLiteral("Total Files = ") + QString::number(n) << QStringLiteral("Report Date and time = ") + now() << QString()
        << QStringLiteral("[ Listing of meta tag elements to be added or changed ]") << QString();
    log << rq.Tags.Preview;
    log << QString() << QString() << QStringLiteral("[ File processes Listing /exception listing]") << QString();

    // Backups, all before the first page is written.
    QMap<QString, QString> backupFailed;
    // backupFailed maps each path whose backup threw to the exception text. The page loop checks
    // it to skip writing that page.
    if (rq.CreateBackups) {
        const QString root = BackupFolderFor(rq.ProgramDir, rq.Site);
        for (int i = 0; i < n; ++i) {
            const QString& path = rq.SelectedFiles[i];
            panel(3, QStringLiteral("Backing Up Files Please wait!"));
            panel(2, QStringLiteral("%1/%2").arg(i + 1).arg(n));
            Services().ProcessMessages();
            // A missing file gets a message but no backup and no entry in backupFailed, so the
            // page loop still calls the writer for it.
            if (!files.Exists(path)) {
                Services().ShowMessage(QStringLiteral("Selected File does not exist to restore from: Cannot Complete Backup!"));
                continue;
            }
            const QString target = BackupPathFor(rq.ProgramDir, rq.Site, path);
            try {
                files.Backup(path, target, root);
                log << QStringLiteral("Backing Up ") + path + QStringLiteral(" to ") + QFileInfo(target).absolutePath();
            } catch (const std::exception& e) {
                Services().ErrorBox(OpenFailure(path, multiple));
                backupFailed[path] = ExceptionText(e);
            }
        }
    }

    panel(0, QStringLiteral("FPROC"));
    panel(3, QStringLiteral("Updating html..."));
    Services().ProcessMessages();
    TLogLines fileLog;
    THeadContext ctx;
    // The writer logs each page's outcome here, and the loop copies these lines into the report
    // after each page.
    ctx.Log = &fileLog;
    ctx.NowText = now;
    TMetaWriter writer(ws, files, ctx);
    // The stamps held back are stored when the page loop ends, however it ends.
    struct TFinishStamps {
        // The destructor calls Finish, so held-back stamps are stored even when the loop leaves
        // through an exception. Errors from Finish go to an error box instead of escaping the
        // destructor.
        IUpdateStamp* Stamp;
        ~TFinishStamps()
        {
            if (!Stamp)
                return;
            try {
                Stamp->Finish();
            } catch (const std::exception& e) {
                Services().ErrorBox(ExceptionText(e));
            }
        }
    };
    {
        // It is declared before the wait cursor, so it is destroyed after it and Finish runs after
        // the cursor's destructor.
        TFinishStamps finishStamps{stamp};
        TWaitCursor wait;
        for (int i = 0; i < n; ++i) {
            const QString& path = rq.SelectedFiles[i];
            panel(2, QStringLiteral("%1/%2").arg(i + 1).arg(n));
            Services().ProcessMessages();
            fileLog.Lines.clear();
            bool written = false;
            bool counted = true;
            if (backupFailed.contains(path)) {
                fileLog.Log(path + QStringLiteral(" : fail, the backup failed (") + backupFailed[path] + QStringLiteral("), ") + now());
            } else {
                try {
                    written = writer.WriteTags(path);
                } catch (const ENoFile& e) {
                    Services().ShowMessage(e.Message());
                    // An empty path counts as neither success nor failure, yet Total still counts
                    // it. With three files of which one path is empty, Succeeded plus Failed is 2.
                    counted = false;
                } catch (const std::exception& e) {
                    // Any other failure fails this page alone; the run goes on.
                    if (IsFileError(e)) Services().ErrorBox(OpenFailure(path, multiple));
                    fileLog.Log(path + QStringLiteral(" : fail, ") + ExceptionText(e) + QStringLiteral(", ") + now());
                }
            }
            log << fileLog.Lines;
            if (!counted) continue;
            if (!written) {
                ++report.Failed;
                continue;
            }
            ++report.Succeeded;
            // Only a page that was written is stamped. A failed stamp shows a message and does not
            // change the counts.
            if (stamp) {
                panel(3, QStringLiteral("Updating Views/Html..."));
                const TDateTime t = Services().Now();
                try {
                    stamp->Stamp(rq.Site, path, FormatDateTime(QStringLiteral("m/d/yyyy"), t), FormatDateTime(QStringLiteral("h:nn:ss"), t));
                } catch (const std::exception& e) {
                    Services().ErrorBox(ExceptionText(e));
                }
            }
        }
    }
    panel(0, QStringLiteral("Ready"));
    panel(2, QStringLiteral("F=OK"));
    panel(3, QStringLiteral("Completed HTML Update"));
    log << QString() << QStringLiteral("[ Summary ]") << QString()
        << QStringLiteral("Total Files To Write Tags to : ") + QString::number(n)
        << QStringLiteral("Successfully Wrote Tags To %1 Files").arg(report.Succeeded)
        << QStringLiteral("Failed To Write Tags To %1 Files").arg(report.Failed) << QStringLiteral("******* End of Report")
        << QString();
    return report;
}

TUpdateReport RunUpdateCommand(const TUpdateRequest& request, IPageFileSystem& files, IUpdateStamp* stamp,
                               IStatusPanels* panels, TBusyFlag& busy)
{
    // A second call while a run is holding the flag gets an empty refused report. The Hold keeps
    // the flag set until RunUpdate returns.
    if (busy.IsBusy()) {
        TUpdateReport r;
        r.Refused = true;
        return r;
    }
    TBusyFlag::Hold hold(busy);
    return RunUpdate(request, files, stamp, panels);
}
