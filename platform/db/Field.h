#pragma once
// The field family. A field reads and writes the value of its column in the dataset's
// active record; values are held in storage form (see DbTypes.h) and converted here.
// Text conversions follow the shared FormatSettings (m/d/yyyy, h:mm:ss AM/PM, '.').
#include "platform/db/DbTypes.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class TDataSet;
class TStringList;
class QIODevice;

class TField {
public:
    TField(TFieldType type, int size = 0);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // Makes the field of `type` (the right subclass).
    static std::unique_ptr<TField> Create(TFieldType type, int size = 0);
    // The type and size a declared column type stands for ("VARCHAR(50)" -> ftString, 50).
    static TFieldType TypeFromDecl(const QString& declType, int& size);
    // The declared column type this engine writes for a field type.
    static QString DeclForType(TFieldType type, int size);

    TDataSet* DataSet() const { return FDataSet; }
    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name) { FFieldName = name; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind) { FFieldKind = kind; }
    bool Calculated() const { return FFieldKind == fkCalculated; }
    bool Lookup() const { return FFieldKind == fkLookup; }
    // 1-based column number in the result; 0 for calculated fields.
    int FieldNo() const { return FFieldNo; }
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }

    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& label) { FDisplayLabel = label; }
    int DisplayWidth() const;
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    bool Required() const { return FRequired; }
    void SetRequired(bool v) { FRequired = v; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a) { FAlignment = a; }
    QString EditMask() const { return FEditMask; }
    void SetEditMask(const QString& m) { FEditMask = m; }
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& f) { FDisplayFormat = f; }
    // Position in the dataset's field list; setting it reorders the fields.
    int Index() const;
    void SetIndex(int index);
    bool CanModify() const;
    bool IsBlob() const { return FDataType == ftBlob || FDataType == ftMemo || FDataType == ftGraphic; }
    bool IsNumeric() const;

    // Value access on the active record.
    bool IsNull() const;
    void Clear();
    QVariant Value() const;                 // storage value (null = invalid QVariant)
    void SetValue(const QVariant& value);   // any convertible value; null clears
    QString AsString() const;
    void SetAsString(const QString& text);
    qint64 AsInteger() const;
    void SetAsInteger(qint64 v);
    double AsFloat() const;
    void SetAsFloat(double v);
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& v);
    // Text for editing (through OnGetText when set) and for showing.
    QString Text() const;
    void SetText(const QString& text);
    QString DisplayText() const;
    // Whether a key typed into an edit of this field can belong to a value.
    virtual bool IsValidChar(QChar c) const;

    // Converts a value given in any form into this field's storage form. Throws
    // EConvertError for text that is not a value of the type, EDatabaseError for a string
    // longer than the field.
    QVariant ToStorage(const QVariant& value) const;
    // Text of a storage value, as AsString (display: as DisplayText).
    QString StorageToText(const QVariant& v, bool display) const;

    // Lookup fields (FieldKind fkLookup): the value of LookupResultField in the record of
    // LookupDataSet whose LookupKeyFields hold this dataset's KeyFields ("A;B" each).
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* ds) { FLookupDataSet = ds; }
    QString KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString& f) { FKeyFields = f; }
    QString LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const QString& f) { FLookupKeyFields = f; }
    QString LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const QString& f) { FLookupResultField = f; }

    std::function<void(TField* sender, QString& text, bool displayText)> OnGetText;
    std::function<void(TField* sender, const QString& text)> OnSetText;
    std::function<void(TField* sender)> OnChange;
    std::function<void(TField* sender)> OnValidate;

    // Moves focus to the control showing this field (through the data links).
    void FocusControl();

private:
    friend class TDataSet;
    void Bind(TDataSet* ds, int fieldNo) { FDataSet = ds; FFieldNo = fieldNo; }
    TDateTime StorageToDateTime(const QVariant& v) const;

    TDataSet* FDataSet = nullptr;
    QString FFieldName;
    TFieldType FDataType;
    TFieldKind FFieldKind = fkData;
    int FFieldNo = 0;
    int FSize = 0;
    QString FDisplayLabel;
    int FDisplayWidth = -1;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FRequired = false;
    TAlignment FAlignment = taLeftJustify;
    QString FEditMask;
    QString FDisplayFormat;
    QPointer<TDataSet> FLookupDataSet;
    QString FKeyFields, FLookupKeyFields, FLookupResultField;
};

#define BREVIN_FIELD_CLASS(Name, Base, Type)                                           \
    class Name : public Base {                                                         \
    public:                                                                            \
        explicit Name(int size = 0, TFieldType type = Type) : Base(size, type) {}      \
    }

class TStringField : public TField {
public:
    explicit TStringField(int size = 20, TFieldType type = ftString) : TField(type, size) {}
};
class TNumericField : public TField {
public:
    TNumericField(int size, TFieldType type) : TField(type, size) { SetAlignment(taRightJustify); }
};
BREVIN_FIELD_CLASS(TIntegerField, TNumericField, ftInteger);
BREVIN_FIELD_CLASS(TSmallintField, TIntegerField, ftSmallint);
BREVIN_FIELD_CLASS(TWordField, TIntegerField, ftWord);
BREVIN_FIELD_CLASS(TAutoIncField, TIntegerField, ftAutoInc);
BREVIN_FIELD_CLASS(TFloatField, TNumericField, ftFloat);
BREVIN_FIELD_CLASS(TCurrencyField, TFloatField, ftCurrency);
BREVIN_FIELD_CLASS(TBCDField, TNumericField, ftBCD);   // Size = decimals
class TBooleanField : public TField {
public:
    explicit TBooleanField(int size = 0, TFieldType type = ftBoolean) : TField(type, size) {}
};
class TDateTimeField : public TField {
public:
    explicit TDateTimeField(int size = 0, TFieldType type = ftDateTime) : TField(type, size) {}
};
BREVIN_FIELD_CLASS(TDateField, TDateTimeField, ftDate);
BREVIN_FIELD_CLASS(TTimeField, TDateTimeField, ftTime);
class TBytesField : public TField {
public:
    explicit TBytesField(int size = 16, TFieldType type = ftBytes) : TField(type, size) {}
};
BREVIN_FIELD_CLASS(TVarBytesField, TBytesField, ftVarBytes);
class TBlobField : public TField {
public:
    explicit TBlobField(int size = 0, TFieldType type = ftBlob) : TField(type, size) {}
    int BlobSize() const { return int(AsBytes().size()); }
    // The value's bytes to and from a device (memos as UTF-8).
    void SaveToStream(QIODevice& device) const;
    void LoadFromStream(QIODevice& device);
    void SaveToFile(const QString& path) const;   // EInOutError when it cannot be written
    void LoadFromFile(const QString& path);       // EInOutError when it cannot be read
    // Memo text from and to a string list (lines joined with "\r\n" as memos keep them).
    void Assign(const TStringList& lines);
    void AssignTo(TStringList& lines) const;
};
BREVIN_FIELD_CLASS(TMemoField, TBlobField, ftMemo);
BREVIN_FIELD_CLASS(TGraphicField, TBlobField, ftGraphic);

#undef BREVIN_FIELD_CLASS
