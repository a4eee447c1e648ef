#pragma once
// The cleaning rules for joined head text: blanks before "<" go, blanks around "=" inside a
// tag go, "<meta" and "<link" are followed by one blank, and "><" is split into two lines.
// Quoted attribute values and text between tags are left as they stand.
#include <QByteArray>
#include <QList>

namespace TagCleaner {
QList<QByteArray> CleanJoined(const QByteArray& joined);
}
