/*
 * Holds the fixed descriptions of the five lookup tables and the three exchange kinds, and builds
 * the queries over them. Both are static arrays built on first use and indexed directly. DcLookup
 * maps the 1-based enum to the 0-based array, so the array order must follow the enum values.
 */
#include "composer/dublincore/DcLookups.h"
#include "composer/dublincore/DcElements.h"
#include "data/DaQuery.h"

namespace {
// Builds the three SQL lines of a tag-filtered lookup. For schemes: SELECT DCTagName, DCTagScheme,
// DCTagSchemeDesc, then FROM DCSchemes, then WHERE DCTagName = :pTagName.
QStringList TagQuery(const char* value, const char* desc, const char* fromLine)
{
    return {QStringLiteral("SELECT DCTagName, %1, %2").arg(QLatin1String(value), QLatin1String(desc)),
            QLatin1String(fromLine), QStringLiteral("WHERE DCTagName = :pTagName")};
}

const TDcLookupInfo& Info(int index)
{
    static const TDcLookupInfo lookups[] = {
        {dlModifiers, "QModifiers", "DCModifiers", "DCTagModifier", "DCTagModifierDesc", "Modifier",
         TagQuery("DCTagModifier", "DCTagModifierDesc", "FROM DCModifiers ")},
        {dlSchemes, "QSchemes", "DCSchemes", "DCTagScheme", "DCTagSchemeDesc", "Scheme",
         TagQuery("DCTagScheme", "DCTagSchemeDesc", "FROM DCSchemes ")},
        {dlWebLinks, "QWebLinks", "DCWeblinks", "DCTagWebLink", "DCTagWebLinkDesc", "Web Link",
         TagQuery("DCTagWebLink", "DCTagWebLinkDesc", "FROM DCWeblinks")},
        {dlFormatVals, "QDCFormatVals", "DCFormatVals", "DCFormatVal", "", "Format Content Lookup",
         {QStringLiteral("select * from DCFormatVals")}},
        {dlTypeVals, "QDCTypeVals", "DCTypeVals", "DCTypeVal", "", "Type Content Lookup",
         {QStringLiteral("select * from DCTypeVals")}},
    };
    return lookups[index];
}
}

// No range check: dlModifiers (1) reads entry 0 and dlTypeVals (5) reads entry 4.
const TDcLookupInfo& DcLookup(TDcLookup number) { return Info(int(number) - 1); }

bool DcElementHasLookup(int element, TDcLookup lookup)
{
    // An index outside the element table has no lookup.
    if (element < 0 || element >= DcElementCount)
        return false;
    const TDcElementInfo& e = DcElement(element);
    switch (lookup) {
    case dlModifiers: return e.HasModifier;
    case dlSchemes: return e.HasScheme;
    case dlWebLinks: return e.HasWebLink;
    // The content lookups go by element name, so only Format and Type match.
    case dlFormatVals: return element == DcElementIndex(QStringLiteral("Format"));
    case dlTypeVals: return element == DcElementIndex(QStringLiteral("Type"));
    }
    return false;
}

TQuery* NewDcLookupQuery(TDcLookup number, QObject* owner, bool live)
{
    const TDcLookupInfo& info = DcLookup(number);
    auto* q = new TdaQuery(owner);
    q->SetName(QLatin1String(info.QueryName));
    q->SetDatabaseName(QStringLiteral("Zazaza"));
    q->SetSessionName(QStringLiteral("ZazazaSession"));
    for (const QString& line : info.Sql)
        q->SQL().Add(line);
    q->SetRequestLive(live);
    return q;
}

const TDcExchangeKind& DcExchangeKind(int index)
{
    static const TDcExchangeKind kinds[DcExchangeKindCount] = {
        {"M", dlModifiers, "DCModifiers", "Modifiers"},
        {"S", dlSchemes, "DCSchemes", "Schemes"},
        {"W", dlWebLinks, "DCWebLinks", "Web Links"},
    };
    // index is not range-checked; callers pass 0 to DcExchangeKindCount - 1.
    return kinds[index];
}
