/*
 * Implements the field family declared in Field.h: a factory that picks the subclass for a field
 * type, the mapping between declared SQL column types and field types, and value access on the
 * dataset's active record. Every getter reads the storage value through the owning dataset's
 * GetFieldData and converts it to the asked form. Every setter passes its argument through
 * ToStorage, which checks and normalises it for the field's type, before handing it to
 * SetFieldData. Text conversions use the FieldText helpers, so they follow the shared
 * FormatSettings. Blob fields add transfers between the value and string lists, devices and files.
 */
#include "platform/db/Field.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldText.h"
#include "platform/StringList.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QRegularExpression>
#include <QBuffer>
#include <cmath>
#include <limits>

TField::TField(TFieldType type, int size) : FDataType(type), FSize(size) {}
TField::~TField() = default;

// Each listed type gets its subclass, and size is passed on only where it means something (string
// length, BCD decimals, byte count); a type with no case here, such as ftUnknown, gets a plain
// TField keeping type and size as given.
std::unique_ptr<TField> TField::Create(TFieldType type, int size)
{
    switch (type) {
    case ftString: return std::make_unique<TStringField>(size);
    case ftSmallint: return std::make_unique<TSmallintField>();
    case ftInteger: return std::make_unique<TIntegerField>();
    case ftWord: return std::make_unique<TWordField>();
    case ftAutoInc: return std::make_unique<TAutoIncField>();
    case ftBoolean: return std::make_unique<TBooleanField>();
    case ftFloat: return std::make_unique<TFloatField>();
    case ftCurrency: return std::make_unique<TCurrencyField>();
    case ftBCD: return std::make_unique<TBCDField>(size);
    case ftDate: return std::make_unique<TDateField>();
    case ftTime: return std::make_unique<TTimeField>();
    case ftDateTime: return std::make_unique<TDateTimeField>();
    case ftBytes: return std::make_unique<TBytesField>(size);
    case ftVarBytes: return std::make_unique<TVarBytesField>(size);
    case ftBlob: return std::make_unique<TBlobField>();
    case ftMemo: return std::make_unique<TMemoField>();
    case ftGraphic: return std::make_unique<TGraphicField>();
    default: return std::make_unique<TField>(type, size);
    }
}

// Splits a declaration into a base name and up to two numbers: "decimal(10, 2)" gives base
// "DECIMAL", n1 10 and n2 2, so ftBCD with size 2. When the pattern does not match (digits inside
// the name, for example), the whole trimmed, uppercased text is the base and both numbers are 0.
TFieldType TField::TypeFromDecl(const QString& declType, int& size)
{
    // Reset first so every type that takes no size reports 0.
    size = 0;
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_ ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    const auto m = re.match(declType);
    const QString base = (m.hasMatch() ? m.captured(1) : declType).trimmed().toUpper();
    const int n1 = m.hasMatch() ? m.captured(2).toInt() : 0;
    const int n2 = m.hasMatch() ? m.captured(3).toInt() : 0;
    if (base == QLatin1String("VARCHAR") || base == QLatin1String("CHAR") || base == QLatin1String("NVARCHAR")
        || base == QLatin1String("CHARACTER") || base == QLatin1String("NCHAR")
        || base == QLatin1String("CHARACTER VARYING")) {
        // A text type without a length, such as plain "CHAR", gets 255, the same default
        // DeclForType writes for a string of size 0.
        size = n1 > 0 ? n1 : 255;
        return ftString;
    }
    if (base == QLatin1String("SMALLINT") || base == QLatin1String("SHORT")) return ftSmallint;
    if (base == QLatin1String("WORD")) return ftWord;
    if (base == QLatin1String("AUTOINC")) return ftAutoInc;
    // Any other name containing INT, such as "BIGINT" or "INTEGER", is ftInteger; SMALLINT has to
    // be matched above because it contains INT as well.
    if (base.contains(QLatin1String("INT"))) return ftInteger;
    if (base == QLatin1String("BOOLEAN") || base == QLatin1String("BOOL") || base == QLatin1String("LOGICAL")) return ftBoolean;
    if (base == QLatin1String("FLOAT") || base == QLatin1String("DOUBLE") || base == QLatin1String("REAL")
        || base == QLatin1String("DOUBLE PRECISION") || base == QLatin1String("NUMBER")) return ftFloat;
    if (base == QLatin1String("CURRENCY") || base == QLatin1String("MONEY")) return ftCurrency;
    if (base == QLatin1String("BCD") || base == QLatin1String("DECIMAL") || base == QLatin1String("NUMERIC")) {
        // Only the second number counts: "NUMERIC(32,4)" gives 4 decimals and "NUMERIC(10)" gives
        // 0, matching the BCD(32,n) form DeclForType writes.
        size = n2;
        return ftBCD;
    }
    if (base == QLatin1String("DATE")) return ftDate;
    if (base == QLatin1String("TIME")) return ftTime;
    if (base == QLatin1String("TIMESTAMP") || base == QLatin1String("DATETIME")) return ftDateTime;
    if (base == QLatin1String("BYTES") || base == QLatin1String("BINARY")) { size = n1; return ftBytes; }
    if (base == QLatin1String("VARBYTES") || base == QLatin1String("VARBINARY")) { size = n1; return ftVarBytes; }
    if (base == QLatin1String("TEXT") || base == QLatin1String("MEMO") || base == QLatin1String("CLOB")) return ftMemo;
    if (base == QLatin1String("GRAPHIC") || base == QLatin1String("IMAGE")) return ftGraphic;
    if (base == QLatin1String("BLOB")) return ftBlob;
    // Names not listed, an empty declaration among them, give ftUnknown with size 0.
    return ftUnknown;
}

// Writes names that TypeFromDecl maps back to the same type and size: ftBCD with size 2 gives
// "BCD(32,2)", read back as ftBCD, 2. A string of size 0 is written as VARCHAR(255); types with no
// case give an empty string.
QString TField::DeclForType(TFieldType type, int size)
{
    switch (type) {
    case ftString: return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    case ftSmallint: return QStringLiteral("SMALLINT");
    case ftInteger: return QStringLiteral("INTEGER");
    case ftWord: return QStringLiteral("WORD");
    case ftAutoInc: return QStringLiteral("AUTOINC");
    case ftBoolean: return QStringLiteral("BOOLEAN");
    case ftFloat: return QStringLiteral("FLOAT");
    case ftCurrency: return QStringLiteral("CURRENCY");
    case ftBCD: return QStringLiteral("BCD(32,%1)").arg(size);
    case ftDate: return QStringLiteral("DATE");
    case ftTime: return QStringLiteral("TIME");
    case ftDateTime: return QStringLiteral("TIMESTAMP");
    case ftBytes: return QStringLiteral("BYTES(%1)").arg(size);
    case ftVarBytes: return QStringLiteral("VARBYTES(%1)").arg(size);
    case ftMemo: return QStringLiteral("TEXT");
    case ftGraphic: return QStringLiteral("GRAPHIC");
    case ftBlob: return QStringLiteral("BLOB");
    default: return QString();
    }
}

int TField::DisplayWidth() const
{
    // Any width set from 0 up wins; the default -1 selects a width from the type, for strings the
    // declared size.
    if (FDisplayWidth >= 0)
        return FDisplayWidth;
    switch (FDataType) {
    case ftString: return FSize;
    case ftSmallint: return 6;
    case ftWord: return 5;
    case ftInteger: case ftAutoInc: return 11;
    case ftBoolean: return 5;
    case ftFloat: case ftCurrency: case ftBCD: return 10;
    case ftDate: return 10;
    case ftTime: return 10;
    case ftDateTime: return 18;
    default: return 10;
    }
}

void TField::SetVisible(bool v)
{
    // Only an actual change reaches the dataset, so setting the same value again sends no layout
    // event.
    if (FVisible == v)
        return;
    FVisible = v;
    if (FDataSet)
        FDataSet->DataEvent(deLayoutChange, 0);
}

// -1 when the field is not bound to a dataset.
int TField::Index() const { return FDataSet ? FDataSet->FieldIndexOf(this) : -1; }

void TField::SetIndex(int index)
{
    if (FDataSet)
        FDataSet->MoveField(this, index);
}

bool TField::CanModify() const
{
    // A read-only or non-data field is writable only when it is calculated and its dataset is in
    // dsCalcFields, so even a read-only calculated field can be set in that state; lookup fields
    // never are. A plain data field follows the dataset's CanModify.
    if (FReadOnly || FFieldKind != fkData)
        return FFieldKind == fkCalculated && FDataSet && FDataSet->State() == dsCalcFields;
    return FDataSet && FDataSet->CanModify();
}

bool TField::IsNumeric() const
{
    switch (FDataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftFloat: case ftCurrency: case ftBCD:
        return true;
    default:
        return false;
    }
}

// ---- value access -------------------------------------------------------------------------

static EDatabaseError NoDataSet(const TField* f)
{
    return EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(f->FieldName()));
}

QVariant TField::Value() const
{
    // An unbound field throws EDatabaseError rather than reading as null.
    if (!FDataSet)
        throw NoDataSet(this);
    return FDataSet->GetFieldData(this);
}

void TField::SetValue(const QVariant& value)
{
    if (!FDataSet)
        throw NoDataSet(this);
    // ToStorage runs first, so a conversion, length or range error throws before the dataset sees
    // the value.
    FDataSet->SetFieldData(this, ToStorage(value));
}

bool TField::IsNull() const { return !Value().isValid() || Value().isNull(); }
void TField::Clear() { SetValue(QVariant()); }

QString TField::AsString() const { return StorageToText(Value(), false); }
void TField::SetAsString(const QString& text) { SetValue(QVariant(text)); }

// Null gives 0. Doubles are rounded to the nearest whole number; text in a date or time field goes
// through AsDateTime and is truncated toward zero; any other text must parse as a whole number
// after trimming, or EConvertError is thrown.
qint64 TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong: return v.toLongLong();
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    case QMetaType::Double: return qint64(std::llround(v.toDouble()));
    default: {
        if (FDataType == ftDate || FDataType == ftDateTime || FDataType == ftTime)
            return qint64(AsDateTime());
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    }
}
void TField::SetAsInteger(qint64 v) { SetValue(QVariant(v)); }

// Same path as AsInteger without rounding: null gives 0, numbers pass through, date text goes
// through AsDateTime and other text through TextToFloat with the FormatSettings decimal separator.
double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull() || !v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::LongLong: return double(v.toLongLong());
    case QMetaType::Double: return v.toDouble();
    default: {
        if (FDataType == ftDate || FDataType == ftDateTime || FDataType == ftTime)
            return AsDateTime();
        bool ok = false;
        const double d = TextToFloat(v.toString(), ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    }
}
void TField::SetAsFloat(double v) { SetValue(QVariant(v)); }

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull() || !v.isValid())
        return false;
    // Numbers are true when non-zero, so the 0/1 that boolean fields store maps straight back;
    // text goes through TextToBoolean.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble() != 0;
    bool b = false;
    if (!TextToBoolean(v.toString(), b))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
    return b;
}
void TField::SetAsBoolean(bool v) { SetValue(QVariant(v)); }

TDateTime TField::StorageToDateTime(const QVariant& v) const
{
    // Null gives 0 and numbers are taken as TDateTime values directly; text is parsed by
    // TextToDateTime for this field's type, which accepts ISO storage text as well as the
    // FormatSettings forms.
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    TDateTime dt = 0;
    if (TextToDateTime(v.toString(), FDataType, dt))
        return dt;
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
}

TDateTime TField::AsDateTime() const { return StorageToDateTime(Value()); }

void TField::SetAsDateTime(TDateTime v)
{
    // A date-time value given as a number: stored in this field's form.
    QVariant s;
    // String and memo fields get the FormatSettings text form rather than ISO; every other
    // non-date type gets the bare number, which ToStorage then converts for that type.
    switch (FDataType) {
    case ftDate: s = DateToIso(v); break;
    case ftTime: s = TimeToIso(v); break;
    case ftDateTime: s = DateTimeToIso(v); break;
    case ftString: case ftMemo: s = DateTimeToStr(v); break;
    default: s = v; break;
    }
    SetValue(s);
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    // Any other value is given as the UTF-8 of AsString, so a number field yields its text, not a
    // binary form.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return AsString().toUtf8();
}
void TField::SetAsBytes(const QByteArray& v) { SetValue(QVariant(v)); }

QString TField::Text() const
{
    QString text = StorageToText(Value(), false);
    // The handler may rewrite the text; false marks it as edit text. const_cast is needed because
    // the handler's sender is non-const.
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

void TField::SetText(const QString& text)
{
    // When OnSetText is set it replaces the conversion entirely, so the handler has to store the
    // value itself.
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

QString TField::DisplayText() const
{
    QString text = StorageToText(Value(), true);
    if (OnGetText)
        OnGetText(const_cast<TField*>(this), text, true);
    return text;
}

bool TField::IsValidChar(QChar c) const
{
    // Checks one character at a time, not the whole text: "--1" passes here key by key and is
    // rejected only later by ToStorage.
    switch (FDataType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case ftFloat: case ftCurrency: case ftBCD:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-')
            || c == FormatSettings().DecimalSeparator || c == QLatin1Char('e') || c == QLatin1Char('E');
    default:
        return true;
    }
}

void TField::FocusControl()
{
    // The field's address travels as the event's info value, so the receiver can tell which field
    // to focus.
    if (FDataSet)
        FDataSet->DataEvent(deFocusControl, reinterpret_cast<qintptr>(this));
}

// ---- conversions --------------------------------------------------------------------------

QString TField::StorageToText(const QVariant& v, bool display) const
{
    // Blob-like types come first because display text never shows their content: DisplayText gives
    // "(Memo)" when null and "(MEMO)" when a value is present, and likewise for Blob and Graphic.
    const bool null = v.isNull() || !v.isValid();
    switch (FDataType) {
    case ftMemo: case ftBlob: case ftGraphic:
        if (display) {
            const char* kind = FDataType == ftMemo ? "Memo" : FDataType == ftGraphic ? "Graphic" : "Blob";
            const QString k = QString::fromLatin1(kind);
            return QLatin1Char('(') + (null ? k : k.toUpper()) + QLatin1Char(')');
        }
        if (null)
            return QString();
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    default:
        break;
    }
    // Every other type shows null as an empty string, in edit and display text alike.
    if (null)
        return QString();
    switch (FDataType) {
    case ftString:
        return v.toString();
    case ftBoolean:
        return AsBooleanText(v);
    case ftFloat: case ftBCD:
        // Fifteen significant digits keep a value such as 0.1 as "0.1" instead of showing binary
        // rounding digits.
        return FloatToText(v.toDouble());
    case ftCurrency:
        // Only display text uses the currency form; edit text stays a plain number so it can be
        // parsed back.
        return display ? CurrencyToText(v.toDouble()) : FloatToText(v.toDouble());
    case ftDate:
        return DateToStr(StorageToDateTime(v));
    case ftTime:
        return TimeToStr(StorageToDateTime(v));
    case ftDateTime: {
        const TDateTime dt = StorageToDateTime(v);
        return DateTimeToStr(dt);
    }
    case ftBytes: case ftVarBytes:
        // Byte values are shown as lowercase hex, two characters per byte: bytes 0x0A, 0xFF give
        // "0aff".
        return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString();
    default:
        if (v.typeId() == QMetaType::Double)
            return FloatToText(v.toDouble());
        return v.toString();
    }
}

QVariant TField::ToStorage(const QVariant& value) const
{
    // Null or invalid input always gives null storage, for every type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int id = value.typeId();
    const bool isText = id == QMetaType::QString || id == QMetaType::QChar;
    const bool isBool = id == QMetaType::Bool;
    const bool isFloat = id == QMetaType::Double || id == QMetaType::Float;
    const bool isBytes = id == QMetaType::QByteArray;
    const QString text = isText ? value.toString() : QString();
    switch (FDataType) {
    case ftString: {
        // Booleans become "True" or "False" and doubles go through FloatToText, so a string field
        // holds the same text a boolean or float field would show.
        const QString s = isBool ? AsBooleanText(QVariant(qint64(value.toBool()))) : isFloat ? FloatToText(value.toDouble()) : value.toString();
        // The length check runs before the empty-string test and counts QString units; 30
        // characters in a field of size 20 throw EDatabaseError.
        if (FSize > 0 && s.size() > FSize)
            throw EDatabaseError(QStringLiteral("Value too long for field '%1': %2 characters, at most %3 allowed.")
                                     .arg(FFieldName).arg(s.size()).arg(FSize));
        if (s.isEmpty())
            return QVariant();  // an empty string is a blank field
        return s;
    }
    case ftMemo:
        if (isBytes)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        if (isBytes)
            return value.toByteArray();
        return value.toString().toUtf8();
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: {
        qint64 n = 0;
        if (isText) {
            if (text.trimmed().isEmpty())
                return QVariant();
            bool ok = false;
            n = text.trimmed().toLongLong(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        } else if (isFloat) {
            const double d = value.toDouble();
            // Doubles must be finite whole numbers: 3.0 becomes 3, while 3.5 or infinity throw
            // EConvertError.
            if (!std::isfinite(d) || d != std::floor(d))
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(d));
            n = qint64(d);
        } else {
            n = value.toLongLong();
        }
        // Integer, autoinc and other integer types are held to the 32-bit range, narrowed to
        // -32768..32767 for ftSmallint and 0..65535 for ftWord; 70000 for a word field throws
        // EDatabaseError.
        qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
        if (FDataType == ftSmallint) { lo = -32768; hi = 32767; }
        if (FDataType == ftWord) { lo = 0; hi = 65535; }
        if (n < lo || n > hi)
            throw EDatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                     .arg(n).arg(FFieldName).arg(lo).arg(hi));
        return QVariant(n);
    }
    case ftBoolean: {
        if (isText) {
            if (text.trimmed().isEmpty())
                return QVariant();
            bool b = false;
            if (!TextToBoolean(text, b))
                throw EConvertError(QStringLiteral("'%1' is not a valid boolean value for field '%2'").arg(text, FFieldName));
            return QVariant(qint64(b ? 1 : 0));
        }
        // Non-text values go through QVariant::toBool, so any non-zero number is stored as 1.
        return QVariant(qint64(value.toBool() ? 1 : 0));
    }
    case ftFloat: case ftCurrency: case ftBCD: {
        if (isText) {
            if (text.trimmed().isEmpty())
                return QVariant();
            bool ok = false;
            const double d = TextToFloat(text, ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
            return QVariant(d);
        }
        return QVariant(value.toDouble());
    }
    case ftDate: case ftTime: case ftDateTime: {
        TDateTime dt = 0;
        // Text is parsed for this field's type and numbers are taken as TDateTime values; either
        // way the result is stored as ISO text of the field's kind, date only, time only or both.
        if (isText) {
            if (text.trimmed().isEmpty())
                return QVariant();
            if (!TextToDateTime(text, FDataType, dt))
                throw EConvertError(QStringLiteral("'%1' is not a valid %2")
                                        .arg(text, FDataType == ftDate ? QStringLiteral("date")
                                                   : FDataType == ftTime ? QStringLiteral("time")
                                                                        : QStringLiteral("date and time")));
        } else {
            dt = value.toDouble();
        }
        if (FDataType == ftDate)
            return DateToIso(dt);
        if (FDataType == ftTime)
            return TimeToIso(dt);
        return DateTimeToIso(dt);
    }
    default:
        // Types without a case keep the value exactly as given.
        return value;
    }
}

// ---- blobs --------------------------------------------------------------------------------

void TBlobField::Assign(const TStringList& lines)
{
    // Lines are joined with "\r\n" and no trailing break, so three lines give two separators.
    QStringList parts;
    for (const QString& s : lines)
        parts << s;
    SetAsString(parts.join(QStringLiteral("\r\n")));
}

void TBlobField::AssignTo(TStringList& lines) const
{
    lines.SetText(AsString());
}

void TBlobField::SaveToStream(QIODevice& device) const
{
    // Memos and other text values are written as UTF-8 through AsBytes; a short write throws
    // EInOutError.
    const QByteArray bytes = AsBytes();
    if (device.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Cannot write the value of field '%1'").arg(FieldName()));
}

void TBlobField::LoadFromStream(QIODevice& device)
{
    // Reads everything from the device's current position; the bytes then pass through ToStorage,
    // where memos decode them as UTF-8.
    SetAsBytes(device.readAll());
}

void TBlobField::SaveToFile(const QString& path) const
{
    // The value is collected in memory first, so any error from SaveToStream is raised before the
    // file is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    TAtomicFile::WriteWhole(path, buffer.data());
}

void TBlobField::LoadFromFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened throws EInOutError and leaves the value unchanged.
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\"").arg(path));
    LoadFromStream(f);
}
