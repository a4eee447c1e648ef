#pragma once
// The META writer: writes the composed tag lines into one page. The page is loaded, its
// head shaped, blank tags removed, the title, PICS, META, LINK and other lines replaced or
// inserted, the head put back in order with its Dublin Core block, the pointer-page regions
// filled, and the page saved atomically. A page that fails is left byte for byte as it was.
#include "composer/head/HeadSinks.h"
#include "composer/writer/PageFileSystem.h"
#include "composer/writer/TagComposer.h"
#include "platform/StringList.h"

#include <QStringList>

struct TWriteSettings {
    const TComposedTags* Tags = nullptr;
    bool SingleFile = true;      // exactly one file selected: the title is written
    bool RemoveBlanks = false;   // "Remove '<meta' Blanks" (single file only)
    QStringList BlankTagList;    // from ListBlankTags
    QString Title;               // the title box
    // Pointer pages.
    QString PointerFolder;
    TStringList PointerPaths;    // type=http path
    TStringList PointerBodyTags; // type=body tag name
};

// The prefixes of the tags whose sources were left blank (see ListBlankTags of the Update
// command); empty with several files selected. `customPageShown`: the custom page is the
// page in view (custom rows count only then).
QStringList ListBlankTags(const TTagSources& sources, bool customPageShown);

class TMetaWriter {
public:
    TMetaWriter(const TWriteSettings& settings, IPageFileSystem& files, const THeadContext& context)
        : FSettings(settings), FFiles(files), FCtx(context) {}

    // Writes one page. Logs "<path> : Success, <date time>" after the page was saved, or
    // "<path> : fail, <reason>, <date time>" (the page unchanged), and returns which.
    // Raises ENoFile for an empty path and EFOpenError when the page cannot be read.
    bool WriteTags(const QString& path);

    // The new bytes of a page (no saving): shaping and every writer. Raises the head errors.
    QByteArray ComposePage(const QString& path, const QByteArray& page);

private:
    const TWriteSettings& FSettings;
    IPageFileSystem& FFiles;
    const THeadContext& FCtx;
};
