#pragma once
// The regions of a pointer page that the update fills: the link to the document the page
// stands for, and the body text taken from one of the composed META tags.
#include "composer/head/HeadSinks.h"
#include "composer/head/PageCodec.h"
#include "platform/StringList.h"

#include <QByteArray>
#include <QStringList>

namespace PointerMarkers {
inline const char* const LinkStart = "<!-- Start Brevin Pointer File Link - Do Not Modify Here -->";
inline const char* const LinkEnd = "<!-- End Brevin Pointer File Link - Do Not Modify Here -->";
inline const char* const DescStart = "<!-- Start Brevin Pointer File Description - Do Not Modify Here -->";
inline const char* const DescEnd = "<!-- End Brevin Pointer File Description - Do Not Modify Here -->";
}

// Fills the regions of `page` (the whole page, its head already written) in place and logs
// what happened. Nothing happens when the page's folder is no pointer type. Never fails.
void FillPointerPage(QByteArray& page, const QString& path, TPageCodec codec, const QByteArray& lineBreak,
                     const TStringList& pointerPaths, const TStringList& pointerBodyTags, const QStringList& preview,
                     const THeadContext& ctx);

// Writes the empty pointer-page skeleton at `pagePath` (creating its folder) unless a page is
// already there: an existing, possibly filled pointer page is never replaced. Returns true
// when the skeleton was written. Throws EInOutError when it cannot be written.
bool CreatePointerPage(const QString& pagePath);
