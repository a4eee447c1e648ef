/*
 * Reads and rewrites the per-field settings lists of any object. Each list is reached by a
 * dynamic_cast to a host interface, so a null result stands for "no list". Lines are keyed by
 * their first item: picture lines use tabs and ignore case, while the other lists use ";" and
 * compare exactly. A LookupLinks line belongs to the LookupFields line of the same index, so any
 * deletion removes both to keep that pairing.
 */
#include "data/FieldSettingsLists.h"
#include "data/DataSetHelpers.h"
#include "data/StringHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/StringList.h"

#include <QObject>

namespace {

IFieldSettingsHost* SettingsHost(QObject* c) { return dynamic_cast<IFieldSettingsHost*>(c); }

// The whole line when it has no separator, so a line holding only a field name still matches.
QString FirstItem(const QString& line, QChar sep)
{
    const int i = line.indexOf(sep);
    return i < 0 ? line : line.left(i);
}

// A missing trailing item reads as '', which is what makes a short picture line's flags read
// False.
QString Item(const QStringList& items, int i) { return i < items.size() ? items[i] : QString(); }

}  // namespace

TStringList* GetControlTypeList(QObject* Component)
{
    // ControlType is reached through its own interface, so an object may have this list without
    // the other settings.
    auto* host = dynamic_cast<IControlTypeHost*>(Component);
    return host ? &host->ControlType() : nullptr;
}

TStringList* GetPictureMasksList(QObject* Component)
{
    auto* host = SettingsHost(Component);
    return host ? &host->PictureMasks() : nullptr;
}

TStringList* GetLookupFieldsList(QObject* Component)
{
    auto* host = SettingsHost(Component);
    return host ? &host->LookupFields() : nullptr;
}

TStringList* GetLookupLinksList(QObject* Component)
{
    auto* host = SettingsHost(Component);
    return host ? &host->LookupLinks() : nullptr;
}

bool GetValidateWithMask(QObject* Component)
{
    auto* host = dynamic_cast<IValidateWithMaskHost*>(Component);
    return host && host->ValidateWithMask();
}

bool GetControlInfoInDataSet(QObject* Component)
{
    auto* host = dynamic_cast<IControlInfoHost*>(Component);
    // An object without the setting answers True, so it follows its dataset.
    return !host || host->ControlInfoInDataset();
}

TdaInvalidValueEvent GetOnInvalidValueEvent(QObject* Component)
{
    auto* host = SettingsHost(Component);
    return host ? host->InvalidValueHandler() : TdaInvalidValueEvent();
}

QStringList SplitSettingsLine(const QString& Line) { return Line.split(QLatin1Char(';')); }

void GetControlTypeEntry(QObject* Component, const QString& FieldName, QString& Kind, QString& Params)
{
    Kind.clear();
    Params.clear();
    const TStringList* list = GetControlTypeList(Component);
    if (!list)
        return;
    // The loop does not stop at a match, so a later line for the same field overrides an earlier
    // one.
    for (const QString& line : *list) {
        if (FirstItem(line, QLatin1Char(';')) != FieldName)
            continue;
        const int first = line.indexOf(QLatin1Char(';'));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(';'), first + 1);
        // For "Price;Combo;A;B": first = 5 and second = 11, so Kind = "Combo" and Params = "A;B".
        // For "Price;Check", Kind = "Check" and Params = ''.
        Kind = first < 0 ? QString() : line.mid(first + 1, second < 0 ? -1 : second - first - 1);
        Params = second < 0 ? QString() : line.mid(second + 1).left(255);
    }
}

bool IsControlKindWithControl(const QString& Kind)
{
    return TextEqualsNoCase(Kind, QStringLiteral("CustomEdit")) || TextEqualsNoCase(Kind, QStringLiteral("LookupCombo"))
        || TextEqualsNoCase(Kind, QStringLiteral("Combo"));
}

bool IsRichTextField(const TField* Field, bool CheckData)
{
    if (!Field || !Field->IsBlob())
        return false;
    if (const TStringList* list = GetControlTypeList(Field->DataSet())) {
        const QString prefix = Field->FieldName() + QStringLiteral(";RichEdit");
        for (const QString& line : *list)
            if (line.startsWith(prefix, Qt::CaseSensitive))
                return true;
    }
    if (!CheckData)
        return false;
    // A value shorter than five bytes is padded with blanks, so it can never equal the
    // five-character marker.
    QByteArray head = Field->AsBytes().left(5);
    if (head.size() < 5)
        head.append(QByteArray(5 - head.size(), ' '));
    return head == "{\\rtf";
}

bool PurgeControlTypeEntries(QObject*, TDataSet*) { return true; }

// ---- picture masks --------------------------------------------------------------------------

namespace {

int PictureLineOf(const TStringList& list, const QString& fieldName)
{
    for (int i = 0; i < list.Count(); ++i)
        if (FirstItem(list[i], QLatin1Char('\t')).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Flag(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

}  // namespace

void GetFieldPictureMask(TDataSet* DataSet, const QString& FieldName, bool UseTablePicture, QString& Mask,
                         bool& AutoFill, bool& UseInGrid)
{
    Mask.clear();
    // Without a line both flags default to True, unlike a line whose flag item is missing.
    AutoFill = true;
    UseInGrid = true;
    TStringList* list = GetPictureMasksList(DataSet);
    int line = -1;
    if (list && (line = PictureLineOf(*list, FieldName)) >= 0) {
        const QStringList items = (*list)[line].split(QLatin1Char('\t'));
        Mask = Item(items, 1);
        AutoFill = Item(items, 2) == QLatin1String("T");
        UseInGrid = Item(items, 3) == QLatin1String("T");
    }
    if (!UseTablePicture)
        return;
    QString tablePicture;
    GetTablePictureMask(DataSet, FieldName, tablePicture);
    if (tablePicture.isEmpty())
        return;
    // The line is rewritten only when it held a mask, so a field without its own line or with an
    // empty mask gets none added.
    if (list && line >= 0 && !Mask.isEmpty())
        list->SetStrings(line, QStringList{FieldName, tablePicture, Flag(AutoFill), Flag(UseInGrid)}.join(QLatin1Char('\t')));
    Mask = tablePicture;
}

void SetFieldPictureMask(TDataSet* DataSet, const QString& FieldName, const QString& Mask, bool AutoFill,
                         bool UseInGrid, bool SetMask, bool SetAutoFill, bool SetUseInGrid)
{
    TStringList* list = GetPictureMasksList(DataSet);
    if (!list)
        return;
    QString mask = Mask;
    QString tablePicture;
    GetTablePictureMask(DataSet, FieldName, tablePicture);
    // A table picture replaces the given Mask both when adding a line and when rewriting it.
    if (!tablePicture.isEmpty())
        mask = tablePicture;
    const int line = PictureLineOf(*list, FieldName);
    // Adding takes the AutoFill and UseInGrid values as given, whatever their Set flags.
    if (line < 0) {
        if (!mask.isEmpty())
            list->Add(QStringList{FieldName, mask, Flag(AutoFill), Flag(UseInGrid)}.join(QLatin1Char('\t')));
        return;
    }
    const QStringList old = (*list)[line].split(QLatin1Char('\t'));
    // With SetMask False the old mask is kept, so the line is deleted only if it had none.
    const QString newMask = SetMask ? mask : Item(old, 1);
    if (newMask.isEmpty()) {
        list->Delete(line);
        return;
    }
    const QString autoFill = SetAutoFill ? Flag(AutoFill) : Item(old, 2);
    const QString useInGrid = SetUseInGrid ? Flag(UseInGrid) : Item(old, 3);
    list->SetStrings(line, QStringList{FieldName, newMask, autoFill, useInGrid}.join(QLatin1Char('\t')));
}

// ---- lookup lines ---------------------------------------------------------------------------

namespace {

// With minItems > 0, a matching line with too few items is skipped and the search goes on to a
// later line for the same field.
int LookupLineOf(const TStringList& fields, const QString& fieldName, int minItems = 0)
{
    for (int i = 0; i < fields.Count(); ++i) {
        if (FirstItem(fields[i], QLatin1Char(';')) != fieldName)
            continue;
        if (minItems > 0 && SplitSettingsLine(fields[i]).size() < minItems)
            continue;
        return i;
    }
    return -1;
}

}  // namespace

void GetLookupLinkForField(QObject* DataSet, const QString& FieldName, QString& Link)
{
    Link.clear();
    const TStringList* fields = GetLookupFieldsList(DataSet);
    const TStringList* links = GetLookupLinksList(DataSet);
    if (!fields || !links)
        return;
    const int i = LookupLineOf(*fields, FieldName);
    // The link is found by position, so a LookupLinks list shorter than LookupFields leaves Link
    // '' for the trailing lines.
    if (i >= 0 && i < links->Count())
        Link = (*links)[i];
}

void GetLookupDisplayFieldName(QObject* DataSet, const QString& FieldName, QString& Name)
{
    Name.clear();
    const TStringList* fields = GetLookupFieldsList(DataSet);
    if (!fields)
        return;
    const int i = LookupLineOf(*fields, FieldName);
    if (i >= 0)
        Name = Item(SplitSettingsLine((*fields)[i]), 3);
}

void GetLookupTableInfo(const TField* Field, QString& DatabaseName, QString& TableName, QString& Link,
                        QString& DisplayField)
{
    DatabaseName.clear();
    TableName.clear();
    Link.clear();
    DisplayField.clear();
    if (!Field || !Field->DataSet())
        return;
    TDataSet* ds = Field->DataSet();
    const TStringList* fields = GetLookupFieldsList(ds);
    const TStringList* links = GetLookupLinksList(ds);
    // Asking for five items guarantees that items 1 to 3 below exist.
    const int i = fields ? LookupLineOf(*fields, Field->FieldName(), 5) : -1;
    if (i < 0) {
        DatabaseName = ds->DatabaseName();
        return;
    }
    const QStringList items = SplitSettingsLine((*fields)[i]);
    DatabaseName = items[1];
    TableName = items[2];
    DisplayField = items[3];
    if (links && i < links->Count())
        Link = (*links)[i];
}

void DropEntriesOfMissingFields(TDataSet* DataSet, TStringList* LookupFields, TStringList* LookupLinks,
                                TStringList* ControlType)
{
    if (!DataSet || !DataSet->Active())
        return;
    // Only the part before the first ";" is compared, ignoring case, against every field of the
    // open dataset.
    auto missing = [DataSet](const QString& line) {
        const qsizetype end = line.indexOf(QLatin1Char(';'));
        const QStringView name = QStringView(line).left(end < 0 ? line.size() : end);
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            if (name.compare(DataSet->Fields(i)->FieldName(), Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };
    // Going from the end keeps the indices of the lines still to be checked valid after each
    // Delete.
    if (LookupFields)
        for (int i = LookupFields->Count() - 1; i >= 0; --i)
            if (missing((*LookupFields)[i])) {
                LookupFields->Delete(i);
                // The LookupLinks line of the same index goes too, so the links stay paired with
                // the remaining LookupFields lines.
                if (LookupLinks && i < LookupLinks->Count())
                    LookupLinks->Delete(i);
            }
    if (ControlType)
        for (int i = ControlType->Count() - 1; i >= 0; --i)
            if (missing((*ControlType)[i]))
                ControlType->Delete(i);
}
