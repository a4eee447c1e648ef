// The General FTP page's transfers: the selected remote entries into a local folder, and
// files chosen in the open dialog into the current remote directory.
#include "net/SkFTP.h"
#include "platform/Services.h"
#include "toolkit/DownloadPath.h"
#include "toolkit/Formw.h"
#include "toolkit/GeneralFtpPage.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {
// Sets panel 3 to `text` unless the scope was left by the normal way.
class TStatusOnFailure {
public:
    // Done() must be called on the normal path just before the final status is written. If it is
    // not, the destructor replaces that status with the failure text.
    TStatusOnFailure(TFormw& form, QString text) : FForm(form), FText(std::move(text)) {}
    ~TStatusOnFailure()
    {
        if (!FDone)
            FForm.SetStatus(3, FText);
    }
    void Done() { FDone = true; }

private:
    TFormw& FForm;
    QString FText;
    bool FDone = false;
};
} // namespace

// Downloads the selected entries of lFiles one by one into the folder named in Edit10. A click
// while a transfer is busy is ignored. FAbortRequested is cleared first so that an Abort from an
// earlier run does not stop this one.
void TGeneralFtpPage::Button26Click()
{
    if (FBusy.IsBusy())
        return;
    TBusyFlag::Hold busy(FBusy);
    FAbortRequested = false;
    // An empty folder box gets the default download folder, which is created if needed. This lets
    // the isDir check below pass on first use.
    if (Edit10->text().trimmed().isEmpty()) {
        const QString folder = DefaultDownloadFolder(Form.ProgramDir);
        EnsureDownloadFolder(folder);
        Edit10->setText(folder);
    }
    const QString folder = Edit10->text().trimmed();
    // This is thrown before the status guard exists, so panel 3 keeps whatever it showed before.
    if (!QFileInfo(folder).isDir())
        throw EInOutError(QStringLiteral("The folder %1 does not exist.").arg(folder));

    TWaitCursor wait;
    // The selection is copied into a fixed list up front, and n is its count for the progress
    // text.
    QStringList work;   // the selected entries, in list order
    for (int i = 0; i < lFiles->count(); ++i)
        if (lFiles->item(i)->isSelected())
            work << EntryOf(lFiles->item(i));
    const int n = int(work.size());
    TStatusOnFailure failed(Form, QStringLiteral("Download stopped"));
    // FAbortRequested is checked before each entry. Both an abort and a Cancel answer end the loop
    // normally, so they still reach "Download finished".
    for (int i = 0; i < n; ++i) {
        if (FAbortRequested)
            break;
        const QString& entry = work[i];
        QString why;
        // DownloadTarget returns an empty path, with the reason in `why`, for an entry it cannot
        // map to a local file. Such an entry is logged and skipped, and the rest still run.
        const QString target = DownloadTarget(folder, entry, &why);
        if (target.isEmpty()) {
            Console(QStringLiteral("REFUSED: \"%1\": %2; not downloaded.").arg(Printable(entry), why));
            continue;
        }
        // When the local file already exists, Yes replaces it, No skips only this entry and Cancel
        // ends the whole run.
        if (QFileInfo::exists(target)) {
            const int answer = Services().MessageDlg(
                QStringLiteral("%1 exists already. Replace it with the file from the server?").arg(target),
                TMsgDlgType::mtConfirmation, mbYesNoCancel);
            if (answer == mrCancel)
                break;
            if (answer != mrYes) {
                Console(QStringLiteral("SKIPPED: %1 (the local file was kept)").arg(Printable(entry)));
                continue;
            }
        }
        // Both file names are set before the action, so the action works on them.
        FTP1->SetRemoteFile(entry);
        FTP1->SetLocalFile(target);
        FTP1->SetAction(ftpDownload);
        // With three entries, the second shows "Downloading Files:  name 2 of 3".
        Form.SetStatus(3, QStringLiteral("Downloading Files:  %1 %2 of %3").arg(Printable(entry)).arg(i + 1).arg(n));
    }
    failed.Done();
    Form.SetStatus(3, QStringLiteral("Download finished"));
}

// Uploads the files picked in a multi-select open dialog, which starts in the local folder, into
// the current remote directory. As with Download, a click while busy is ignored and the abort flag
// is cleared first.
void TGeneralFtpPage::Button27Click()
{
    if (FBusy.IsBusy())
        return;
    TBusyFlag::Hold busy(FBusy);
    FAbortRequested = false;
    const QStringList files = Services().OpenFiles(QStringLiteral("Upload"), QStringLiteral("All files|*"),
                                                   Edit10->text().trimmed(), true);
    // TAfter's destructor runs on every exit, including an empty pick and an exception. It clears
    // eLocalFile and sets "Process Completed".
    struct TAfter {
        TGeneralFtpPage& Page;
        ~TAfter()
        {
            Page.eLocalFile->clear();
            Page.Form.SetStatus(3, QStringLiteral("Process Completed"));
        }
    } after{*this};
    if (files.isEmpty())
        return;
    TWaitCursor wait;
    const int n = int(files.size());
    for (int i = 0; i < n; ++i) {
        if (FAbortRequested)
            break;
        const QString& path = files[i];
        // Only the bare file name goes to the server. For example, /home/u/a.txt is stored as
        // a.txt in the current remote directory.
        FTP1->SetRemoteFile(QFileInfo(path).fileName());
        eLocalFile->setText(path);
        FTP1->SetLocalFile(path);
        FTP1->SetAction(ftpUpload);
        Form.SetStatus(3, QStringLiteral("Uploading Files: %1  %2 of %3").arg(path).arg(i + 1).arg(n));
    }
}
