#pragma once
// The Dublin Core lookup tables: which element offers which lookup, the five queries the
// element editor and the table editor read them with, and the three kinds of rows the
// exchange table carries (modifiers, schemes, web links).
#include <QString>
#include <QStringList>

class QObject;
class TQuery;

// The lookups by their query number (the number tells the queries apart in shared handlers).
enum TDcLookup { dlModifiers = 1, dlSchemes = 2, dlWebLinks = 3, dlFormatVals = 4, dlTypeVals = 5 };

struct TDcLookupInfo {
    TDcLookup Number;
    const char* QueryName;   // QModifiers ...
    const char* Table;       // DCModifiers ...
    const char* ValueField;  // DCTagModifier ...
    const char* DescField;   // DCTagModifierDesc ("" for the content lookups)
    const char* KindLabel;   // "Modifier" ... for the delete question
    QStringList Sql;         // the query's lines; the first three take :pTagName
};
const TDcLookupInfo& DcLookup(TDcLookup number);

// Whether element `element` (0 = Title .. 14 = Coverage) offers the lookup: modifiers,
// schemes and web links where it has those lists; the content lookups for Type and Format.
bool DcElementHasLookup(int element, TDcLookup lookup);

// A query (the library's TdaQuery, which its grid takes) on the program's database ("Zazaza"
// in session "ZazazaSession") over the lookup, named as the windows name it. `live` queries
// can be edited.
TQuery* NewDcLookupQuery(TDcLookup number, QObject* owner, bool live);

// The kinds of exchange rows: "M" modifiers, "S" schemes, "W" web links.
struct TDcExchangeKind {
    const char* Attrib;      // "M", "S", "W"
    TDcLookup Lookup;
    const char* ImportTable; // the table the import appends to ("DCWebLinks" for web links)
    const char* Plural;      // "Modifiers", "Schemes", "Web Links"
};
constexpr int DcExchangeKindCount = 3;
const TDcExchangeKind& DcExchangeKind(int index); // 0 modifiers, 1 schemes, 2 web links
