#pragma once
// The exchange table "DCExport.db": the export copies the modifiers, schemes and web links
// of the lookup tables into it, the import brings them back into this database. The file is
// a SQLite file of its own holding table DCExport (DCAttrib "M"/"S"/"W", DCTagName,
// DCAttribVal, DCAttribDesc); files of other programs cannot be read.
#include <QString>
#include <QStringList>

// The exchange file's name; only the folder is ever chosen.
inline QString DcExchangeFileName() { return QStringLiteral("DCExport.db"); }

// Writes every modifier row, then every scheme row, then every web-link row (duplicates
// kept) into a new exchange file at `path`. An existing file is replaced only once the new
// one is complete, so a failed export leaves it as it was. Throws EDatabaseError for engine
// errors and EInOutError when the file cannot be written.
void ExportDcLookups(const QString& path);

struct TDcImportResult {
    QStringList Errors;  // one error box text per kind that failed
    QString Summary;     // "\nModifiers - 3 records imported." ... ("" when nothing was checked)
};

// Imports the checked kinds (modifiers, schemes, web links, in that order) from the
// exchange file at `path`. Each kind is one transaction: with `replaceAll` its table is
// emptied and refilled, otherwise rows whose element and value are already present are
// skipped. A kind that fails leaves its table as it was; the next kind is still imported.
TDcImportResult ImportDcLookups(const QString& path, const bool kinds[3], bool replaceAll);
