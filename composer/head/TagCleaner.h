#pragma once
// The cleaning rules for joined head text: blanks before "<" go, blanks around "=" inside a
// tag go, "<meta" and "<link" are followed by one blank, and "><" is split into two lines.
// Text between tags (other than a title's) stands on lines of its own, never on a tag's line.
// Quoted attribute values and the text itself are left as they stand.
#include <QByteArray>
#include <QList>

namespace TagCleaner {
QList<QByteArray> CleanJoined(const QByteArray& joined);
}
