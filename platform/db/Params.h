#pragma once
// TParams: the named parameters (":name") of an SQL text, bound by name without regard to
// case. Every value reaches SQLite as a bound parameter, never as SQL text.
#include "platform/db/DbTypes.h"
#include "platform/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TParam {
public:
    explicit TParam(const QString& name = QString()) : FName(name) {}

    QString Name() const { return FName; }
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType t) { FDataType = t; }
    // Assigned at least once (a null value counts).
    bool Bound() const { return FBound; }
    bool IsNull() const { return !FValue.isValid() || FValue.isNull(); }
    void Clear() { FValue = QVariant(); FBound = true; }

    // The value as it is bound: text, integer, real, bytes, or null.
    QVariant Value() const { return FValue; }
    // Any value: text, numbers, booleans, bytes; QDate/QTime/QDateTime in storage form.
    void SetValue(const QVariant& v);
    QString AsString() const { return FValue.toString(); }
    void SetAsString(const QString& v) { FDataType = ftString; Set(v); }
    qint64 AsInteger() const { return FValue.toLongLong(); }
    void SetAsInteger(qint64 v) { FDataType = ftInteger; Set(v); }
    double AsFloat() const { return FValue.toDouble(); }
    void SetAsFloat(double v) { FDataType = ftFloat; Set(v); }
    bool AsBoolean() const { return FValue.toLongLong() != 0; }
    void SetAsBoolean(bool v) { FDataType = ftBoolean; Set(qint64(v ? 1 : 0)); }
    // Dates bind in their storage form: "YYYY-MM-DD", "HH:MM:SS", "YYYY-MM-DD HH:MM:SS".
    void SetAsDate(TDateTime v) { FDataType = ftDate; Set(DateToIso(v)); }
    void SetAsTime(TDateTime v) { FDataType = ftTime; Set(TimeToIso(v)); }
    void SetAsDateTime(TDateTime v) { FDataType = ftDateTime; Set(DateTimeToIso(v)); }
    void SetAsMemo(const QString& v) { FDataType = ftMemo; Set(v); }
    void SetAsBlob(const QByteArray& v) { FDataType = ftBlob; Set(v); }

private:
    void Set(const QVariant& v) { FValue = v; FBound = true; }
    QString FName;
    TFieldType FDataType = ftUnknown;
    QVariant FValue;
    bool FBound = false;
};

class TParams {
public:
    int Count() const { return int(FItems.size()); }
    TParam& Items(int i) { return FItems[i]; }
    const TParam& Items(int i) const { return FItems[i]; }
    TParam* FindParam(const QString& name);
    const TParam* FindParam(const QString& name) const;
    TParam& ParamByName(const QString& name);   // EDatabaseError "Parameter 'X' not found"
    void Clear() { FItems.clear(); }
    TParam& CreateParam(const QString& name);
    // Copies the values of same-named parameters, and of unnamed ones by their place (a
    // parameter list survives a new SQL text).
    void AssignValues(const TParams& other);
    // Builds the list from an SQL text: its named parameters, then one unnamed parameter per
    // "?"; values of parameters already present are kept.
    void ParseSQL(const QString& sql);

    // The k-th (0-based) unnamed parameter, one per "?" of the text in order; null when
    // there is none.
    TParam* Unnamed(int k);
    int UnnamedCount() const;

    // Names of ":name" parameters in `sql`, in order, each once (quotes and comments skipped).
    static QStringList NamesInSQL(const QString& sql);
    // How many "?" placeholders `sql` holds (quotes and comments skipped; "?NNN" not counted).
    static int UnnamedInSQL(const QString& sql);

private:
    QList<TParam> FItems;
};
