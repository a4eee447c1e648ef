#include "composer/dublincore/DcDefaults.h"
#include "composer/dublincore/DcBlock.h"
#include "composer/head/HeadNormaliser.h"
#include "platform/ProgramHome.h"

QString DcDefaultsPath()
{
    ProgramHome::SeedFile(QStringLiteral("dcdef.htm"));
    return ProgramHome::Path() + QStringLiteral("dcdef.htm");
}

void LoadDcDefaults(TDcLists& lists, const QStringList& keyWords, const QString& description)
{
    const QString path = DcDefaultsPath();
    THeadContext ctx;
    ctx.CurrentFile = path;
    TPageBuffer buf;
    buf.LoadFromFile(path);
    THeadNormaliser n(buf, ctx);
    n.ExtractHeadSection();
    n.SetCRLFLineBreaks();
    n.SetUpMetaLines();
    ReadDCTags(buf, TPageCodec::Detect(buf.Original()), lists, keyWords, description);
}

TUpdateRequest DcDefaultsRequest(const TUpdateRequest& current, const TDcLists& lists)
{
    TUpdateRequest rq = current;
    const QString path = DcDefaultsPath();
    rq.SelectedFiles = {path};
    rq.CurrentFile = path;
    rq.Sources.MultipleFiles = false;
    rq.Tags.DCTagList = BuildDCTags(lists);
    rq.Tags.Preview = rq.Tags.DCTagList;
    return rq;
}
