/*
 * Holds the fixed tables of the option tags and decides which attribute a tag name is written in.
 * `Names` and `Fields` are parallel lists: each index of `Fields` is the TagSettings column for
 * the tag name at that index of `Names`, such as index 1, "classification" with "Site
 * Classification".
 */
#include "composer/reader/MetaReadResult.h"

namespace MetaOptionNames {

QStringList Names()
{
    return {QStringLiteral("generator"), QStringLiteral("classification"), QStringLiteral("robots"),
            QStringLiteral("distribution"), QStringLiteral("rating"),        QStringLiteral("copyright"),
            QStringLiteral("author"),       QStringLiteral("language"),      QStringLiteral("reply-to"),
            QStringLiteral("refresh"),      QStringLiteral("bulletin-date"), QStringLiteral("bulletin-text"),
            QStringLiteral("expires")};
}

QStringList Fields()
{
    return {QStringLiteral("Generator"), QStringLiteral("Site Classification"), QStringLiteral("Sbots"),
            QStringLiteral("Distribution"), QStringLiteral("Rating"),          QStringLiteral("Copyright"),
            QStringLiteral("Author"),       QStringLiteral("Language"),        QStringLiteral("Replyto"),
            QStringLiteral("refresh"),      QStringLiteral("BullDate"),        QStringLiteral("BullText"),
            QStringLiteral("Expires")};
}

QString WrittenKind(const QString& name)
{
    static const QStringList httpEquiv = {QStringLiteral("reply-to"),      QStringLiteral("refresh"),
                                          QStringLiteral("bulletin-date"), QStringLiteral("bulletin-text"),
                                          QStringLiteral("expires"),       QStringLiteral("pragma"),
                                          QStringLiteral("title")};
    // Matching ignores case: "Expires" gives "http-equiv", and "author" gives "name".
    return httpEquiv.contains(name, Qt::CaseInsensitive) ? QStringLiteral("http-equiv") : QStringLiteral("name");
}

}
