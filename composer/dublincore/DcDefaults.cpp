/*
 * Keeps the default Dublin Core elements in "dcdef.htm" in the program home: loading reads its
 * block like any page, and saving builds an update request aimed at that one file.
 */
#include "composer/dublincore/DcDefaults.h"
#include "composer/dublincore/DcBlock.h"
#include "composer/dublincore/DcFileRead.h"
#include "platform/ProgramHome.h"

QString DcDefaultsPath()
{
    // Seeded on every call, so the file exists before it is read or written.
    ProgramHome::SeedFile(QStringLiteral("dcdef.htm"));
    return ProgramHome::Path() + QStringLiteral("dcdef.htm");
}

void LoadDcDefaults(TDcLists& lists, const QStringList& keyWords, const QString& description)
{
    ReadDcFile(DcDefaultsPath(), lists, keyWords, description);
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
