/*
 * Loads one page and reads its Dublin Core block into the caller's lists in a fixed order. It
 * loads the buffer, cuts out the head, normalises line breaks, sets up the meta lines and builds
 * the tag list. It then reads the tags with the encoding detected from the file's original bytes.
 * Each stage reports its text through the optional status callback before it runs.
 */
#include "composer/dublincore/DcFileRead.h"
#include "composer/dublincore/DcBlock.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/MetaReader.h"

void ReadDcFile(const QString& path, TDcLists& lists, const QStringList& keyWords, const QString& description,
                const std::function<void(const QString&)>& status)
{
    // Wraps status so that an empty callback is simply skipped.
    auto step = [&](const QString& text) {
        if (status)
            status(text);
    };
    if (path.isEmpty())
        throw ENoFile(HeadMessages::NoFileToLoad());
    step(QStringLiteral("Loading file ") + path);
    TPageBuffer buf;
    buf.LoadFromFile(path);
    THeadContext ctx;
    ctx.CurrentFile = path;
    THeadNormaliser norm(buf, ctx);
    norm.ExtractHeadSection();
    step(QStringLiteral("Processing CRLF..."));
    norm.SetCRLFLineBreaks();
    step(QStringLiteral("Processing Setup meta lines..."));
    norm.SetUpMetaLines();
    step(QStringLiteral("Building Tag List..."));
    // The Dublin Core read names no META tags of its own (mode 6).
    TMetaReader::BuildTagList(6);
    step(QStringLiteral("Reading Tags..."));
    ReadDCTags(buf, TPageCodec::Detect(buf.Original()), lists, keyWords, description);
}
