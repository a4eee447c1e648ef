#pragma once
// The "Read Html" commands without their window: the keywords page's read (title,
// description, keywords), the options page's read (option tags and PICS labels) and the read
// on file selection (all of them). The window passes its state and a record store.
#include "composer/head/HeadSinks.h"
#include "composer/reader/MetaRecordStore.h"

#include <QStringList>


enum class TReadHtmlKind {
    KeyWords, // Button15Click
    Options,  // rhtmloptClick
    All,      // xread
    Custom,   // the custom page's read: the values of the schema's tags (mode 7)
};

struct TReadHtmlRequest {
    TReadHtmlKind Kind = TReadHtmlKind::All;
    QString CurrentFile;        // "" = none, "MULT" = several files
    QStringList SelectedFiles;  // the first entry is read
    IMetaRecordStore* Store = nullptr;
    IStatusPanels* Status = nullptr;
    ILogSink* Log = nullptr;    // the update log (title warnings)
    QStringList CustomTags;     // Custom: the tags to look for
};

// Runs the read. Refusals and page errors are shown through Services(); returns true when
// the page was read. Other failures (an invalid bulletin date) are thrown after the records
// were posted.
bool RunReadHtml(const TReadHtmlRequest& request);

// The texts of panel 3 at the end of a read.
namespace ReadHtmlTexts {
inline const char* const Success = "Files Read Successfully";
inline const char* const Failed = "File Read Failed";
inline const char* const Options = "Please select your options";
}
