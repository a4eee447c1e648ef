#pragma once
// The META reader: finds the title, the description and keyword tags, the option tags, the
// PICS labels of the three rating services and the custom schema's tags in a shaped head.
// A tag is matched by its parsed name (or http-equiv); lines of comments, scripts and styles
// never count. Values are decoded with the page's charset and their entities.
#include "composer/head/HeadNormaliser.h"
#include "composer/head/PageCodec.h"
#include "composer/reader/MetaReadResult.h"

#include <QStringList>

class TMetaReader {
public:
    enum Mode { ModeKeyWords = 1, ModeOptions = 2, ModePics = 3, ModeCustom = 7 };

    // `shaped`: the buffer after SetUpMetaLines.
    TMetaReader(const TPageBuffer& shaped, TPageCodec codec);

    // The entries to look for: "name=" per name (modes 1, 2, 7), the PICS-Label prefixes
    // (mode 3); any other mode gives an empty list. `customTags`: the schema's tags (mode 7).
    static QStringList BuildTagList(int mode, const QStringList& customTags = {});
    // Looks up every entry of `list` and fills in the values (mode 3: the entry becomes the
    // label, or empty); records what was found in `result`.
    void ReadTags(int mode, QStringList& list, TMetaReadResult& result) const;

    // Puts the title element on a line of its own (or a placeholder title, which is then
    // read) and reads its text. Nothing happens when the head start or end tag is missing.
    static void ReadTitleLine(THeadNormaliser& normaliser, const TPageBuffer& buffer, TPageCodec codec,
                              TMetaReadResult& result);

private:
    struct TTag {
        QString Kind;
        QString Name;
        QString Content;
    };
    int Find(const QString& name) const;
    int FindPics(const QString& prefix) const;
    QList<TTag> FTags;
};
