/*
 * Helper routines that take any QObject, test it for a dataset, table, query, stored procedure or
 * data-aware control, and read or write a setting only when the object has one. Each routine first
 * narrows the object with qobject_cast or dynamic_cast. When the cast fails it returns false, null
 * or an empty string, so callers can pass any component without checking it first. The field
 * routines test a field's kind, type or size against a text, and SetParamFromField copies a
 * field's value into a query parameter. The routines share no state and can be called in any
 * order.
 */
#include "data/DataSetHelpers.h"
#include "data/DaTable.h"
#include "data/FieldTypeText.h"
#include "data/PictureValidator.h"
#include "data/StringHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "platform/StringList.h"

#include <QMetaObject>
#include <QWidget>

bool IsExtendedDataSet(const QObject* DataSet)
{
    // Both casts must succeed: a TDataSet without the IControlTypeHost interface, or a host object
    // that is not a dataset, gives false.
    return DataSet && dynamic_cast<const IControlTypeHost*>(DataSet) && qobject_cast<const TDataSet*>(DataSet);
}

bool ClassNameInChain(const QMetaObject* ClassType, const QString& Name)
{
    // Walks from the class up through superClass() to the root, so a derived class also matches
    // the name of any of its ancestors.
    for (const QMetaObject* m = ClassType; m; m = m->superClass())
        if (QString::fromLatin1(m->className()).compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ClassNameInChain(const QObject* Object, const QString& Name)
{
    return Object && ClassNameInChain(Object->metaObject(), Name);
}

bool IsCalcOrLookupField(const TField* Field)
{
    return Field && (Field->FieldKind() == fkCalculated || Field->FieldKind() == fkLookup);
}

bool IsCalcLookupOrNonBDEField(const TField* Field)
{
    // A field with no dataset counts even when its kind is an ordinary data field.
    return IsCalcOrLookupField(Field) || (Field && !Field->DataSet());
}

bool DataSetHasField(const QObject* DataSet, const QString& FieldName)
{
    const auto* ds = qobject_cast<const TDataSet*>(DataSet);
    return ds && ds->FindField(FieldName) != nullptr;
}

bool IsIndexedTable(QObject* DataSet)
{
    auto* t = qobject_cast<TdaTable*>(DataSet);
    // Only a TdaTable can pass; any other dataset gives false, whatever its indexes.
    return t && t->IndexFieldCount() > 0;
}

bool IsTableWithQuery(const QObject* DataSet)
{
    const auto* t = qobject_cast<const TdaTable*>(DataSet);
    return t && t->Query().Count() > 0;
}

void GetTablePictureMask(QObject* DataSet, const QString& FieldName, QString& Mask)
{
    Mask.clear();
    auto* t = qobject_cast<TdaTable*>(DataSet);
    // An inactive table is always asked, but an open table only when it has the field, so a
    // missing field on an active table leaves Mask empty.
    if (t && (!t->Active() || t->FindField(FieldName)))
        Mask = GetTablePicture(t, FieldName);
}

bool IsTextValidForMask(const QString& Mask, const QString& Text)
{
    if (Text.isEmpty())
        return true;
    // The validator works on a copy of the text, and only prComplete counts, so a text that fills
    // just part of the mask is rejected.
    TdaPictureValidator v(Mask, false);
    QString text = Text;
    return v.ApplyPicture(text, false) == prComplete;
}

bool IsValidTextForField(const TField* Field, const QString& Text)
{
    return Field && IsValidTextForFieldType(Field->DataType(), Text);
}

bool TextFitsField(const TField* Field, const QString& Text)
{
    // A null field, a non-string type or a size of zero or less accepts any text; an ftString of
    // size 10 accepts 10 characters and rejects 11.
    return !Field || Field->DataType() != ftString || Field->Size() <= 0 || Text.size() <= Field->Size();
}

bool IsValidNonEmptyTextForField(const TField* Field, const QString& Text)
{
    if (!Field)
        return false;
    // Empty text is refused up front only for number, date and time types; other types, such as
    // strings, pass the empty text on to the type check.
    if (Text.isEmpty()) {
        switch (Field->DataType()) {
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
        case ftDate: case ftTime: case ftDateTime: case ftAutoInc:
            return false;
        default:
            break;
        }
    }
    return IsValidTextForFieldType(Field->DataType(), Text);
}

bool IsNumericFieldType(int FieldType)
{
    switch (FieldType) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftAutoInc:
        return true;
    default:
        return false;
    }
}

bool IsSearchableFieldType(int FieldType)
{
    return FieldType != ftBytes && FieldType != ftVarBytes && FieldType != ftBlob && FieldType != ftGraphic;
}

void SetParamFromField(const TField* Field, TParam& Param)
{
    if (!Field)
        return;
    // A null value is written as an empty string and returns before SetDataType, so the parameter
    // keeps whatever data type it had.
    if (Field->IsNull()) {
        Param.SetAsString(QString());
        return;
    }
    switch (Field->DataType()) {
    case ftString: Param.SetAsString(Field->AsString()); break;
    case ftMemo: Param.SetAsMemo(Field->AsString()); break;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: Param.SetAsInteger(Field->AsInteger()); break;
    case ftBoolean: Param.SetAsBoolean(Field->AsBoolean()); break;
    case ftFloat: case ftCurrency: case ftBCD: Param.SetAsFloat(Field->AsFloat()); break;
    case ftDate: Param.SetAsDate(Field->AsDateTime()); break;
    case ftTime: Param.SetAsTime(Field->AsDateTime()); break;
    case ftDateTime: Param.SetAsDateTime(Field->AsDateTime()); break;
    // Unlisted types return here, so neither the value nor the data type of Param changes.
    default: return;
    }
    Param.SetDataType(Field->DataType());
}

void GetFieldNameForDisplayLabel(TDataSet* DataSet, const QString& Label, QString& FieldName)
{
    FieldName.clear();
    if (!DataSet)
        return;
    // Tildes become blanks on both sides before the exact, case-sensitive compare, so "First~Name"
    // matches a label "First Name".
    const QString want = QString(Label).replace(QLatin1Char('~'), QLatin1Char(' '));
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        if (f->DisplayLabel().replace(QLatin1Char('~'), QLatin1Char(' ')) == want) {
            FieldName = f->FieldName();
            return;
        }
    }
}

int IndexOfTextNoCase(const TStringList& List, const QString& Text)
{
    for (int i = 0; i < List.Count(); ++i)
        if (List[i].size() == Text.size() && TextEqualsNoCase(List[i], Text))
            return i;
    return -1;
}

QString JoinLinesToPChar(const TStringList& List, bool WithBlank)
{
    // No separator follows the last line; lines "a" and "b" with WithBlank false give "a\r\nb".
    return List.ToQStringList().join(WithBlank ? QStringLiteral(" ") : QStringLiteral("\r\n"));
}

bool FieldsMapToIndex(TDataSet* DataSet, const QString& FieldNames, bool CaseSensitive)
{
    if (!DataSet)
        return false;
    std::vector<TField*> fields;
    // Names are split on ';', empty parts are dropped and each name is trimmed, so "A; B;" looks
    // up A and B; an unknown name returns false before MapsToIndex is reached.
    for (const QString& n : FieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        TField* f = DataSet->FindField(n.trimmed());
        if (!f)
            return false;
        fields.push_back(f);
    }
    // MapsToIndex takes a flag meaning case-insensitive, hence the negation.
    return DataSet->MapsToIndex(fields, !CaseSensitive);
}

// ---- settings of datasets ---------------------------------------------------------------------

void GetDataSetDatabaseName(QObject* DataSet, QString& Name)
{
    const auto* ds = qobject_cast<TDataSet*>(DataSet);
    Name = ds ? ds->DatabaseName() : QString();
}

void SetDataSetDatabaseName(QObject* DataSet, const QString& Name)
{
    if (auto* ds = qobject_cast<TDataSet*>(DataSet))
        ds->SetDatabaseName(Name);
}

void GetDataSetSessionName(QObject* DataSet, QString& Name)
{
    const auto* ds = qobject_cast<TDataSet*>(DataSet);
    Name = ds ? ds->SessionName() : QString();
}

TDataSource* GetDataSetDataSource(QObject* DataSet)
{
    // Only an ISqlDataSet supplies a data source; every other component gives null.
    auto* sql = dynamic_cast<ISqlDataSet*>(DataSet);
    return sql ? sql->SqlDataSource() : nullptr;
}

TDataSource* GetDataSetMasterSource(QObject* DataSet)
{
    // The SQL interface is tried before TTable, so an object that is both answers with its SQL
    // master source.
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        return sql->SqlMasterSource();
    if (auto* t = qobject_cast<TTable*>(DataSet))
        return t->MasterSource();
    return nullptr;
}

TParams* GetDataSetParams(QObject* DataSet)
{
    // The order of tries is ISqlDataSet, then TQuery, then TStoredProc; the first match wins.
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        return sql->SqlParams();
    if (auto* q = qobject_cast<TQuery*>(DataSet))
        return &q->Params();
    if (auto* p = qobject_cast<TStoredProc*>(DataSet))
        return &p->Params();
    return nullptr;
}

bool SetDataSetParams(QObject* DataSet, const TParams& Params)
{
    TParams* params = GetDataSetParams(DataSet);
    if (!params)
        return false;
    // Skips the copy when the caller passes the dataset's own parameters, for example those
    // returned by GetDataSetParams.
    if (params != &Params)
        *params = Params;
    return true;
}

bool SetDataSetSQL(QObject* DataSet, const TStringList& SQL)
{
    TStringList* lines = nullptr;
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        lines = sql->SqlLines();
    else if (auto* q = qobject_cast<TQuery*>(DataSet))
        lines = &q->SQL();
    if (!lines)
        return false;
    // The same self-assignment guard as for parameters, when SQL is the dataset's own line list.
    if (lines != &SQL)
        lines->Assign(SQL);
    return true;
}

// ---- data-aware controls ----------------------------------------------------------------------

bool GetControlDataField(QObject* Control, QString& FieldName)
{
    FieldName.clear();
    auto* c = dynamic_cast<IDataControl*>(Control);
    // The object must be both an IDataControl and a QWidget; a non-widget with the interface is
    // refused and FieldName stays empty.
    if (!c || !qobject_cast<QWidget*>(Control))
        return false;
    FieldName = c->DataField();
    return true;
}

bool SetControlDataField(QObject* Control, const QString& FieldName)
{
    auto* c = dynamic_cast<IDataControl*>(Control);
    if (!c || !qobject_cast<QWidget*>(Control))
        return false;
    c->SetDataField(FieldName);
    return true;
}

bool SetControlDataSource(QObject* Control, TDataSource* DataSource)
{
    auto* c = dynamic_cast<IDataControl*>(Control);
    if (!c || !qobject_cast<QWidget*>(Control))
        return false;
    c->SetDataSource(DataSource);
    return true;
}

// ---- components -------------------------------------------------------------------------------

QObject* GetOwnerForm(QObject* Component)
{
    auto ownerOf = [](QObject* o) -> QObject* { return FixedOwner(o); };
    // The search starts at the component's owner, not at the component itself; with no owner the
    // result is null.
    QObject* o = Component ? ownerOf(Component) : nullptr;
    QObject* last = o;
    while (o) {
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
            return o;
        last = o;
        o = ownerOf(o);
    }
    // No window was found on the chain, so this is the topmost owner reached.
    return last;
}

int CompareDataSetBookmarks(TDataSet* DataSet, const TBookmark& B1, const TBookmark& B2)
{
    // A null dataset reports the two bookmarks as equal.
    return DataSet ? DataSet->CompareBookmarks(B1, B2) : 0;
}
