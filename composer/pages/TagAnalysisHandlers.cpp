// The commands of page "7. Tag Analysis": the check into the report `Clearpost`, the Setup
// page's settings and noise words, and the status texts.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/checker/CheckerSettings.h"
#include "composer/checker/ReadinessChecker.h"
#include "composer/pages/OptionsCommands.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/StringList.h"
#include "platform/db/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

// Status text shown when the "7. Tag Analysis" page or its "Setup" sub-page is entered. The page's
// `currentChanged` hook calls this for any sub-page other than "Analysis".
void TForm1::TabSheet12Enter() { SetStatus(3, QStringLiteral("Meta Tag analysis functions")); }

void TForm1::TabSheet13Enter() { SetStatus(3, QStringLiteral("Run meta tag analysis")); }

// Builds one `TCheckerInputs` and shows `RunReadinessCheck`'s lines in `Clearpost`, joined with
// newlines and scrolled to the top. The inputs come from the composed tags, the tag sources, the
// option texts, the site's checker settings, the noise words and, when the body check is on, the
// first selected page.
void TForm1::Button31Click()
{
    FData->RequireOpen();
    // The tags as page 6 composes them: the keyword text and the preview are current.
    TabSheet5Enter();
    TWaitCursor wait;
    // The report is emptied first, so a throw in a later step does not leave the previous report
    // standing.
    Clearpost->clear();
    const TTagSources sources = CurrentTagSources();
    const TOptionTexts options = OptionTexts();
    TCheckerInputs in;
    in.Site = CurrentSite;
    in.CurrentFile = CurrentFile;
    in.KeywordText = ComposedTags.KeywordText;
    in.Description = sources.Description;
    in.Title = sources.Title;
    in.Ssurf = sources.Ssurf;
    in.Rsac = sources.Rsac;
    in.Weburbia = sources.Weburbia;
    in.Revisit = sources.Revisit;
    in.Generator = sources.Generator;
    in.Language = sources.Language;
    in.Author = sources.Author;
    in.Copyright = sources.Copyright;
    in.RobotText = options.Robots;
    in.Classification = options.Classification;
    in.Rating = options.Rating;
    in.Distribution = options.Distribution;
    in.Pragma = sources.Pragma;
    // When the settings cannot be read, the flag is passed to the checker. It also keeps the body
    // check below from running.
    in.SettingsUnreadable = !CheckerSettings::Read(*FData->qSRSettings, CurrentSite, in.Settings);
    // A noise-word file that cannot be read is shown in an error box. The check then goes on with
    // `NoiseWords` as it was constructed.
    try {
        in.NoiseWords = CheckerSettings::ReadNoiseWords(ProgramDir);
    } catch (const EInOutError& e) {
        Services().ErrorBox(e.Message());
    }
    // An unset `BodyChk` counts as off.
    if (!in.SettingsUnreadable && in.Settings.BodyChk.value_or(false)) {
        // The first selected page, read into a scratch buffer (never written back).
        const QString path = SelectedFiles.IsEmpty() ? QString() : SelectedFiles[0];
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            in.Page = TCheckerPage::Missing;
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                in.Page = TCheckerPage::Loaded;
                in.PageBytes = file.readAll();
                // A read error after a successful open is reported as `CannotOpen`. The partly
                // read bytes are dropped, so the checker never gets half a page.
                if (file.error() != QFileDevice::NoError) {
                    in.Page = TCheckerPage::CannotOpen;
                    in.PageError = file.errorString();
                    in.PageBytes.clear();
                }
            } else {
                in.Page = TCheckerPage::CannotOpen;
                in.PageError = file.errorString();
            }
        }
    }
    in.Preview = ComposedTags.Preview;
    Clearpost->setPlainText(RunReadinessCheck(in).join(QLatin1Char('\n')));
    Clearpost->moveCursor(QTextCursor::Start);
}

// Handles only `EDatabaseLocked` and returns true for it: shows the lock message and cancels a
// pending edit or insert of `daQuery4`, so the controls show the stored row again. Returns false
// for any other error and changes nothing.
bool TForm1::daQuery4EditError(const std::exception& error)
{
    const auto* locked = dynamic_cast<const EDatabaseLocked*>(&error);
    if (!locked)
        return false;
    Services().ErrorBox(QStringLiteral("Another user is currently editing the Tag Analysis Settings file.\n"
                                       "Changes cannot be made at this time.\n\n")
                        + locked->Message());
    TDataSet* settings = FData->daQuery4;
    if (settings->State() == dsEdit || settings->State() == dsInsert)
        settings->Cancel();
    return true;
}

// Posts the Setup row only while `daQuery4` is in edit or insert state; otherwise there is nothing
// to save. A lock error goes through `daQuery4EditError`, which discards the edits. Other
// exceptions leave this method.
void TForm1::savesetClick()
{
    FData->RequireOpen();
    TDataSet* settings = FData->daQuery4;
    if (settings->State() != dsEdit && settings->State() != dsInsert)
        return;
    try {
        settings->Post();
    } catch (const EDatabaseLocked& e) {
        daQuery4EditError(e);
    }
}

// Replaces the memo text with the noise-word file, one list entry per line.
void TForm1::loadpolClick()
{
    TStringList words;
    words.LoadFromFile(CheckerSettings::NoiseWordsPath(ProgramDir));   // a failure leaves the memo as it is
    Memo2->setPlainText(words.ToQStringList().join(QLatin1Char('\n')));
}

// Splits the memo text into lines and writes them over the noise-word file that `loadpolClick`
// reads.
void TForm1::savepolClick()
{
    TStringList words;
    words.SetText(Memo2->toPlainText());
    words.SaveToFile(CheckerSettings::NoiseWordsPath(ProgramDir));
}
