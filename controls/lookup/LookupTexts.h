#pragma once
// The messages of the lookup controls.
#include <QString>

namespace LookupTexts {
inline QString DuplicateSource() { return QStringLiteral("Unable to use duplicate DataSource and LookupSource"); }
inline QString FieldNotFound() { return QStringLiteral("Field '%1' not found"); }
inline QString NoLookupTable() { return QStringLiteral("No lookup table specified!"); }
inline QString LookupTableInactive() { return QStringLiteral("Lookup table is not active!"); }
inline QString DetailNeedsTable()
{
    return QStringLiteral("LookupTable on a detail table is only supported when using a TdaTable as the LookupTable!");
}
// The marker of the last search text that keeps completion off after a deletion.
inline QString NoCompletion() { return QStringLiteral("~~~~"); }
}
