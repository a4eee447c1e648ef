#pragma once
// The Update command without its window: backs up the selected pages, writes the composed
// tags into each, stamps each written file's record and returns the "Log Report" and the
// counts. Every page is either fully rewritten or left byte for byte as it was; a page that
// fails is logged and the run goes on with the next one.
//
// The main window's Update button (Button34Click) builds a TUpdateRequest from its state,
// calls RunUpdateCommand and shows the report's log in the HTML editor window:
//     TUpdateReport r = RunUpdateCommand(rq, files, stamp, &panels, FUpdateBusy);
//     if (!r.Refused) Form4->ShowLog(QStringLiteral("Log Report"), r.Log.join(u'\n'));
#include "composer/head/HeadSinks.h"
#include "composer/writer/MetaWriter.h"
#include "platform/Command.h"

// Stamps TagMain "Last Updated" (m/d/yyyy) and timeu (h:mm:ss) of a written file. Throws
// EDatabaseError; the run shows the message and goes on. A stamp may hold its writes back
// and store them together: the run calls Finish once after its last page (also when it ends
// early), and then every stamp given must be stored.
class IUpdateStamp {
public:
    virtual ~IUpdateStamp() = default;
    virtual void Stamp(const QString& site, const QString& path, const QString& date, const QString& time) = 0;
    virtual void Finish() {}
};

struct TUpdateRequest {
    QString Site;                 // CurrentSite
    QString ProgramDir;           // the program home (backup folders live below it)
    QStringList SelectedFiles;
    QString CurrentFile;          // "MULT" with several files
    bool CreateBackups = true;    // CheckBox2
    bool RemoveBlanks = false;    // CheckBox4
    bool CustomPageShown = false; // for the blank custom tags
    TTagSources Sources;          // the page values (title box, blank sources)
    TComposedTags Tags;           // the lists of the last composition (page 6)
    QString PointerFolder;
    TStringList PointerPaths, PointerBodyTags;
};

struct TUpdateReport {
    bool Refused = false;  // refused before anything was done (no log)
    QStringList Log;
    int Total = 0, Succeeded = 0, Failed = 0;
};

TUpdateReport RunUpdate(const TUpdateRequest& request, IPageFileSystem& files, IUpdateStamp* stamp, IStatusPanels* panels);

// The command: refuses to start while a run is going on (`busy`), holds the wait cursor.
TUpdateReport RunUpdateCommand(const TUpdateRequest& request, IPageFileSystem& files, IUpdateStamp* stamp,
                               IStatusPanels* panels, TBusyFlag& busy);

// A stamp that keeps what it was given (tests, or a run without a database).
class TMemoryUpdateStamp : public IUpdateStamp {
public:
    void Stamp(const QString& site, const QString& path, const QString& date, const QString& time) override
    {
        Stamps << site + u'|' + path + u'|' + date + u'|' + time;
    }
    QStringList Stamps;
};
