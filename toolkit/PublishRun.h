#pragma once
// The publish run: the chosen local files are uploaded one after the other into the current
// remote directory of a logged-on FTP client, each under its file name without folders.
// Progress goes to a trace sink (the lines of the "Publish Log") and a status sink (the
// window's status panels). No window is needed: the site publisher binds the sinks, tests
// drive the run directly.
//
// Before anything is sent the run refuses a list whose files share a file name on the
// server (the later upload would overwrite the earlier one). A failure or an Abort ends the
// run at the file it happened on: the trace then holds the error and which files were sent
// and which were not, and the status panels go back to "Ready" on every way out.
#include <QString>
#include <QStringList>
#include <functional>

class TskFTP;

struct TPublishSinks {
    std::function<void(const QString& line)> Trace;
    std::function<void(int panel, const QString& text)> Status;
    // Lets waiting window events run once per file (the user's Abort among them).
    std::function<void()> ProcessMessages;
    // True once the user asked to stop: checked before each file (an Abort during an
    // upload ends that upload through the FTP client itself).
    std::function<bool()> AbortRequested;
};

struct TPublishResult {
    QStringList Sent;       // uploaded completely, in order
    QStringList NotSent;    // the failed file first, then those never started
    bool Refused = false;   // same-named files: nothing was tried
    bool Aborted = false;   // the user's Abort ended the run
    QString Error;          // empty when every file was sent
    bool Succeeded() const { return Error.isEmpty(); }
};

// The name a local path gets on the server: the part after the last "/" or "\".
QString RemoteNameOf(const QString& path);
// One line per name that more than one path would get on the server (names compared
// without regard to case, as many servers do): "index.htm: /a/index.htm, /b/index.htm".
QStringList FindNameClashes(const QStringList& paths);

// Runs the publish over `paths` with the logged-on `ftp`. Never throws for an FTP or file
// failure: the result tells what happened.
TPublishResult RunPublish(TskFTP& ftp, const QStringList& paths, const TPublishSinks& sinks);

// Writes the trace as "taglog.pub" in `folder` (with its trailing '/'), replacing the
// previous file atomically: the lines in order, each ended by LF, UTF-8. Throws EInOutError.
void WritePublishLog(const QString& folder, const QStringList& lines);
QString PublishLogName();
