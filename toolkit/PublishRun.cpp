/*
 * Uploads a list of local files one after another through a logged-on FTP client and reports the
 * progress through optional callback sinks. FindNameClashes runs first: when two paths would get
 * the same server name, RunPublish returns a refused result without touching the client. Otherwise
 * the run sends the folder listing, then each file. Any exception thrown inside the loop is caught
 * and turned into a result that tells which files were sent and which were not. WritePublishLog
 * saves the caller's trace lines afterwards.
 */
#include "toolkit/PublishRun.h"
#include "net/SkFTP.h"
#include "platform/AtomicFile.h"

#include <QHash>

namespace {
// Status panels: 0 state, 2 files, 3 activity.
constexpr int kStatePanel = 0;
constexpr int kFilesPanel = 2;
constexpr int kActivityPanel = 3;

// Panel 0 goes back to "Ready" however the run ends.
class TReadyOnExit {
public:
    // Keeps a reference to the sinks, so they must outlive this guard; in RunPublish they are the
    // caller's argument.
    explicit TReadyOnExit(const TPublishSinks& sinks) : FSinks(sinks) {}
    ~TReadyOnExit()
    {
        if (FSinks.Status)
            FSinks.Status(kStatePanel, QStringLiteral("Ready"));
    }
    TReadyOnExit(const TReadyOnExit&) = delete;
    TReadyOnExit& operator=(const TReadyOnExit&) = delete;

private:
    const TPublishSinks& FSinks;
};

// Bundles the client and the sinks so helpers can call sinks that may be empty without checking
// each one first.
struct TRun {
    TskFTP& Ftp;
    const TPublishSinks& Sinks;

    void Trace(const QString& line) const
    {
        if (Sinks.Trace)
            Sinks.Trace(line);
    }
    void Status(int panel, const QString& text) const
    {
        if (Sinks.Status)
            Sinks.Status(panel, text);
    }
    // Runs one action; its failure becomes an exception whatever the client's RaiseErrors.
    void Act(int action) const
    {
        Ftp.SetAction(action);
        // ftpIdle never throws here, so the loop can reset the client between files even while an
        // error code is still set.
        if (Ftp.LastErrorCode() != 0 && action != ftpIdle)
            throw EskFTP(Ftp.LastErrorCode(), Ftp.LastError());
    }
};

// With 5 paths and 2 sent, this writes "SUMMARY: 2 of 5 files sent." followed by one line per sent
// path and then one per unsent path.
void TraceSummary(const TRun& run, const TPublishResult& result, int total)
{
    run.Trace(QStringLiteral("SUMMARY: %1 of %2 files sent.").arg(result.Sent.size()).arg(total));
    for (const QString& path : result.Sent)
        run.Trace(QStringLiteral("SUMMARY: Sent: ") + path);
    for (const QString& path : result.NotSent)
        run.Trace(QStringLiteral("SUMMARY: Not sent: ") + path);
}
} // namespace

QString RemoteNameOf(const QString& path)
{
    // lastIndexOf gives -1 for a separator that is absent, so "dir\sub/page.htm" cuts at 7 and
    // gives "page.htm". A path with no separator gives -1 and stays whole. A path that ends in a
    // separator gives an empty name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QStringList FindNameClashes(const QStringList& paths)
{
    QHash<QString, QStringList> byName;
    QStringList order;
    for (const QString& path : paths) {
        // Case-folded keys make "Index.htm" and "index.htm" clash. The order list keeps the clash
        // lines in the order each name first appears in the input.
        const QString key = RemoteNameOf(path).toCaseFolded();
        if (!byName.contains(key))
            order << key;
        byName[key] << path;
    }
    QStringList clashes;
    for (const QString& key : order) {
        const QStringList& same = byName[key];
        if (same.size() > 1)
            clashes << RemoteNameOf(same.first()) + QStringLiteral(": ") + same.join(QStringLiteral(", "));
    }
    return clashes;
}

TPublishResult RunPublish(TskFTP& ftp, const QStringList& paths, const TPublishSinks& sinks)
{
    TPublishResult result;
    const TRun run{ftp, sinks};
    const int n = int(paths.size());

    if (const QStringList clashes = FindNameClashes(paths); !clashes.isEmpty()) {
        result.Refused = true;
        result.NotSent = paths;
        result.Error = QStringLiteral("Nothing was published: these files would share one name on the server, "
                                      "and the later upload would replace the earlier one.\n")
                       + clashes.join(QLatin1Char('\n'));
        run.Trace(QStringLiteral("REFUSED: files with the same name: ") + clashes.join(QStringLiteral("; ")));
        run.Status(kActivityPanel, QStringLiteral("Publish refused: files with the same name"));
        return result;
    }

    // Created only after the refusal check, so a refused run leaves panel 0 as it was.
    TReadyOnExit ready(sinks);
    run.Status(kStatePanel, QStringLiteral("Working"));
    run.Status(kFilesPanel, QStringLiteral("F=OK"));
    // Holds the index of the file being uploaded, and -1 at any other time, so the catch block
    // knows whether a file was in flight.
    int current = -1;
    try {
        // The listing is of the current folder, not of the file a previous upload named.
        ftp.SetRemoteFile(QString());
        // If the listing fails, the run ends with nothing sent, every path not sent, and no FAILED
        // line.
        run.Act(ftpListDirectoryLong);
        for (int i = 0; i < n; ++i) {
            const QString& path = paths[i];
            if (sinks.AbortRequested && sinks.AbortRequested())
                throw EskFTP(TskFTP::kAborted, QStringLiteral("Aborted."));
            run.Act(ftpIdle);
            run.Status(kActivityPanel, QStringLiteral("Processing %1 of %2 %3").arg(i + 1).arg(n).arg(path));
            run.Trace(QStringLiteral("Processing %1  of  %2  %3").arg(i + 1).arg(n).arg(path));
            if (sinks.ProcessMessages)
                sinks.ProcessMessages();
            // Checked again because ProcessMessages may have run the user's Abort click.
            if (sinks.AbortRequested && sinks.AbortRequested())
                throw EskFTP(TskFTP::kAborted, QStringLiteral("Aborted."));
            current = i;
            ftp.SetLocalFile(path);
            ftp.SetRemoteFile(RemoteNameOf(path));
            run.Act(ftpUpload);
            result.Sent << path;
            // Reset only after a successful upload, so a failure names exactly the file whose
            // upload threw.
            current = -1;
        }
    } catch (const Exception& e) {
        // Treated as an abort only when the exception is an EskBase carrying kAborted. Any other
        // failure is reported as "failed".
        const bool aborted = dynamic_cast<const EskBase*>(&e) && static_cast<const EskBase&>(e).Code() == TskFTP::kAborted;
        result.Aborted = aborted;
        result.Error = e.Message();
        // Sent holds exactly the files before the failing one. For 5 paths that fail on the third,
        // NotSent becomes paths 2 to 4, with the failed file first.
        const int firstNotSent = int(result.Sent.size());
        for (int i = firstNotSent; i < n; ++i)
            result.NotSent << paths[i];
        run.Trace(QStringLiteral("EXCEPTION: ") + e.Message());
        if (current >= 0)
            run.Trace((aborted ? QStringLiteral("ABORTED: ") : QStringLiteral("FAILED: ")) + paths[current]);
        TraceSummary(run, result, n);
        run.Status(kActivityPanel, aborted ? QStringLiteral("Upload aborted") : QStringLiteral("Upload failed: ") + e.Message());
        return result;
    }
    run.Status(kActivityPanel, QStringLiteral("Completed Upload"));
    return result;
}

QString PublishLogName() { return QStringLiteral("taglog.pub"); }

void WritePublishLog(const QString& folder, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    // The folder is joined without a separator, so it must end in one. An empty line list writes
    // an empty file.
    TAtomicFile::WriteWhole(folder + PublishLogName(), bytes);
}
