#pragma once
// "L-Def" and "W-Def": the default Dublin Core elements live in the block of "dcdef.htm" in
// the program home (seeded on first start).
#include "composer/dublincore/DcElements.h"
#include "composer/writer/UpdateRun.h"

// The path of "dcdef.htm" in the program home (copied from the shipped file when missing).
QString DcDefaultsPath();
// L-Def: reads the default elements into `lists` (with the keyword and description merges of
// the keywords page). Raises the head errors and EInOutError.
void LoadDcDefaults(TDcLists& lists, const QStringList& keyWords, const QString& description);
// W-Def: the update request that writes `lists` as the defaults: the current request made to
// hold only "dcdef.htm", with the preview and the block being the composed Dublin Core lines.
// Run it with RunUpdateCommand; the current file list stays as it was.
TUpdateRequest DcDefaultsRequest(const TUpdateRequest& current, const TDcLists& lists);
