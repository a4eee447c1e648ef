#pragma once
// Reading the Dublin Core entries of one page: the Dublin Core page's load, and "L-Def".
#include "composer/dublincore/DcElements.h"

#include <functional>

// Loads the page at `path`, shapes its head and reads its block into `lists` (with the
// keyword and description merges). `status` gets each step's text ("Loading file ...",
// "Processing CRLF...", ...). Raises ENoFile (no path), EInOutError (the file cannot be
// read), EInvalidHTMLFile and EInvalidMetaTag; the lists then hold what was read so far.
void ReadDcFile(const QString& path, TDcLists& lists, const QStringList& keyWords, const QString& description,
                const std::function<void(const QString&)>& status = {});
