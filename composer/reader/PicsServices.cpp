/*
 * Builds, from three fixed rating-system addresses, the label prefixes and the full META line
 * prefixes, both in the address order. ServiceOfLabel maps a label back to its service's index.
 */
#include "composer/reader/PicsServices.h"

namespace PicsServices {

QStringList Addresses()
{
    return {QStringLiteral("http://www.rsac.org/ratingsv01.html"), QStringLiteral("http://www.classify.org/safesurf/"),
            QStringLiteral("http://www.weburbia.com/safe/ratings.htm")};
}

QStringList LabelPrefixes()
{
    QStringList out;
    for (const auto& a : Addresses()) out << QStringLiteral("(PICS-1.1 \"") + a;
    return out;
}

QStringList Prefixes()
{
    QStringList out;
    for (const auto& l : LabelPrefixes()) out << QStringLiteral("<meta http-equiv=\"PICS-Label\" content='") + l;
    return out;
}

int ServiceOfLabel(const QString& label)
{
    const auto prefixes = LabelPrefixes();
    for (int i = 0; i < prefixes.size(); ++i)
        if (label.startsWith(prefixes[i], Qt::CaseInsensitive)) return i;
    return -1;
}

}
