/*
 * Reads one HTML page's head into a record store. RunReadHtml checks the file selection, loads the
 * file and prepares the head with THeadNormaliser. It then runs TMetaReader in keyword, custom or
 * option and PICS mode, and hands each result to the MetaRecordStore setters. Status panels 0 and
 * 3 report progress along the way. A local guard object sets the final panel texts and posts the
 * store on every exit from the read, including early returns and exceptions. Page errors are shown
 * as messages and make the call return false.
 */
#include "composer/reader/ReadHtmlCommand.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/MetaReader.h"
#include "platform/Services.h"

namespace {

// Sends each progress text to panel 3, then processes pending events so the panel is repainted
// while a long read is running.
class TPanel3Progress : public IProgressSink {
public:
    explicit TPanel3Progress(IStatusPanels* s) : FStatus(s) {}
    void Progress(const QString& text) override
    {
        if (FStatus) FStatus->SetPanel(3, text);
        Services().ProcessMessages();
    }
private:
    IStatusPanels* FStatus;
};

}

bool RunReadHtml(const TReadHtmlRequest& rq)
{
    auto panel = [&](int i, const QString& t) {
        if (rq.Status) rq.Status->SetPanel(i, t);
    };
    if (rq.CurrentFile.isEmpty()) {
        Services().ErrorBox(QStringLiteral("No File Selected."));
        return false;
    }
    // "MULT" is compared ignoring case, and stands for a selection of several files.
    if (rq.CurrentFile.toUpper() == QLatin1String("MULT")) {
        Services().ErrorBox(QStringLiteral("Cannot Perform Action on Multiple Files."));
        return false;
    }
    const bool custom = rq.Kind == TReadHtmlKind::Custom;
    // All sets both keyWords and options. Custom sets neither, only custom.
    const bool keyWords = rq.Kind == TReadHtmlKind::KeyWords || rq.Kind == TReadHtmlKind::All;
    const bool options = rq.Kind == TReadHtmlKind::Options || rq.Kind == TReadHtmlKind::All;
    // With no file selected, value(0) gives an empty path, which is raised as ENoFile inside the
    // try below.
    const QString path = rq.SelectedFiles.value(0);

    TPanel3Progress progress(rq.Status);
    THeadContext ctx;
    ctx.CurrentFile = rq.CurrentFile;
    ctx.Progress = &progress;
    ctx.Log = rq.Log;
    ctx.NowText = [] { return DateTimeToStr(Services().Now()); };

    bool ok = false;
    // The destructor runs on every exit once this object exists: a normal return, the return after
    // a failed load, and exceptions not caught below, such as EConvertError. It posts the store
    // only for keyword reads (All included) and custom reads. An options-only read just gets the
    // options prompt. ok is held by reference, so the destructor sees its final value.
    struct TFinish {
        const TReadHtmlRequest& rq;
        bool& ok;
        bool keyWords;
        ~TFinish()
        {
            if (rq.Status) rq.Status->SetPanel(0, QStringLiteral("Ready"));
            if (keyWords || rq.Kind == TReadHtmlKind::Custom) {
                if (rq.Store) rq.Store->Post();
                if (rq.Status) rq.Status->SetPanel(3, QLatin1String(ok ? ReadHtmlTexts::Success : ReadHtmlTexts::Failed));
            } else if (rq.Status) {
                rq.Status->SetPanel(3, QLatin1String(ReadHtmlTexts::Options));
            }
        }
    } finish{rq, ok, keyWords};

    panel(0, QStringLiteral("Working"));
    TWaitCursor wait;
    const bool pageRead = keyWords || custom;
    panel(3, (pageRead ? QStringLiteral("Loading Page Description And Keywords from ")
                       : QStringLiteral("Loading Meta Tag Values From ")) + path);
    try {
        if (path.isEmpty()) throw ENoFile(HeadMessages::NoFileToLoad());
        TPageBuffer buf;
        panel(3, pageRead ? QStringLiteral("Loading file ") + path : QStringLiteral("Loading File...!"));
        try {
            buf.LoadFromFile(path);
        } catch (const EInOutError&) {
            Services().ErrorBox(QStringLiteral("File : ") + path + QStringLiteral(" Could Not be Opened") + u'\n'
                                + QStringLiteral("Check to Make Sure File Exists and update list accordingly."));
            // ok is still false here, so the guard reports that the read failed.
            return false;
        }
        // The codec is detected from the buffer's original content and passed to every reader
        // below.
        const TPageCodec codec = TPageCodec::Detect(buf.Original());
        THeadNormaliser norm(buf, ctx);
        // The head is extracted and its line breaks set to CRLF before any branch reads from it.
        norm.ExtractHeadSection();
        panel(3, QStringLiteral("Processing CRLF..."));
        norm.SetCRLFLineBreaks();
        TMetaReadResult result;
        if (keyWords) {
            panel(3, QStringLiteral("Processing Setup meta lines..."));
            // In keyword reads the title line is read before SetUpMetaLines runs.
            TMetaReader::ReadTitleLine(norm, buf, codec, result);
            if (rq.Store && result.Title) rq.Store->SetTitle(*result.Title);
            norm.SetUpMetaLines();
            panel(3, QStringLiteral("Building Tag List..."));
            QStringList list = TMetaReader::BuildTagList(TMetaReader::ModeKeyWords);
            panel(3, QStringLiteral("Reading Tags..."));
            TMetaReader(buf, codec).ReadTags(TMetaReader::ModeKeyWords, list, result);
            // Overflowing keywords only produce a log entry. The read still counts as successful.
            if (result.KeyWordsOverflow && rq.Log)
                rq.Log->Log(QStringLiteral("Warning, the keywords of ") + path
                            + QStringLiteral(" do not fit ten keyword fields of 255 characters; the last field holds the rest, ")
                            + ctx.Now());
            if (rq.Store) {
                // The copy drops the title, because it was already stored above and SetKeyWords
                // would otherwise set it again.
                TMetaReadResult kw = result;
                kw.Title.reset();
                SetKeyWords(kw, *rq.Store);
            }
        } else if (custom) {
            panel(3, QStringLiteral("Processing Setup meta lines..."));
            norm.SetUpMetaLines();
            panel(3, QStringLiteral("Building Tag List..."));
            Services().ProcessMessages();
            QStringList list = TMetaReader::BuildTagList(TMetaReader::ModeCustom, rq.CustomTags);
            panel(3, QStringLiteral("Reading Tags..."));
            Services().ProcessMessages();
            TMetaReader(buf, codec).ReadTags(TMetaReader::ModeCustom, list, result);
            if (rq.Store) SetCustomTags(result, *rq.Store);
        } else {
            panel(3, QStringLiteral("Setting Meta Lines..."));
            norm.SetUpMetaLines();
        }
        // In All this runs after the keyword branch, on the same buffer. One reader serves both
        // the option tags and the PICS tags.
        if (options) {
            const TMetaReader reader(buf, codec);
            panel(3, QStringLiteral("Building Tag List Options..."));
            QStringList list = TMetaReader::BuildTagList(TMetaReader::ModeOptions);
            reader.ReadTags(TMetaReader::ModeOptions, list, result);
            // SetMetaTags may throw EConvertError for a bad bulletin date. Nothing here catches
            // it, so it leaves the function after the guard has posted the store.
            if (rq.Store) SetMetaTags(result, *rq.Store);
            panel(3, QStringLiteral("Building Tag List PICS..."));
            QStringList pics = TMetaReader::BuildTagList(TMetaReader::ModePics);
            panel(3, QStringLiteral("Reading..."));
            reader.ReadTags(TMetaReader::ModePics, pics, result);
            if (rq.Store) SetPicsTags(result, *rq.Store);
            panel(3, QStringLiteral("Meta Tags Succesfully Read!"));
        }
        // Only reached without an exception. The caught page errors below leave ok false.
        ok = true;
    } catch (const EInvalidHTMLFile& e) {
        Services().ShowMessage(e.Message());
    } catch (const EInvalidMetaTag& e) {
        Services().ShowMessage(e.Message());
    } catch (const ENoFile& e) {
        Services().ShowMessage(e.Message());
    }
    return ok;
}
