/*
 * Manages an SQL statement's parameter list. SetValue maps a QVariant onto the typed setters, with
 * dates and times turned into text. Lookups match names without regard to case and never match an
 * unnamed parameter. ParseSQL rebuilds the list from an SQL text, which is scanned with a shared
 * skipper for quotes and comments: named parameters come first in order of appearance, then one
 * unnamed entry per "?". It then restores earlier values through AssignValues, by name for named
 * parameters and by place for unnamed ones.
 */
#include "platform/db/Params.h"
#include "platform/Exception.h"

#include <QDateTime>

void TParam::SetValue(const QVariant& v)
{
    // A null or invalid value still marks the parameter as bound. Its data type is left as it was.
    if (!v.isValid() || v.isNull()) {
        Clear();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: SetAsBoolean(v.toBool()); break;
    // Every integer type, signed or unsigned, is stored as qint64.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong: case QMetaType::ULongLong:
        SetAsInteger(v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float: SetAsFloat(v.toDouble()); break;
    case QMetaType::QByteArray: SetAsBlob(v.toByteArray()); break;
    // Dates and times bind in their storage form.
    case QMetaType::QDate: FDataType = ftDate; Set(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))); break;
    case QMetaType::QTime: FDataType = ftTime; Set(v.toTime().toString(QStringLiteral("HH:mm:ss"))); break;
    case QMetaType::QDateTime:
        FDataType = ftDateTime;
        Set(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        break;
    default: SetAsString(v.toString()); break;
    }
}

TParam* TParams::FindParam(const QString& name)
{
    // Refusing the empty name keeps unnamed parameters from ever matching by name.
    if (name.isEmpty())
        return nullptr;   // unnamed parameters are reached by place
    for (auto& p : FItems)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const TParam* TParams::FindParam(const QString& name) const
{
    return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(const QString& name)
{
    if (TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

TParam& TParams::CreateParam(const QString& name)
{
    // A name already present, in any case, returns the existing parameter, so ":Id" and ":ID"
    // share one entry.
    if (TParam* p = FindParam(name))
        return *p;
    FItems.append(TParam(name));
    // The reference points into the list and should not be kept across later appends.
    return FItems.last();
}

void TParams::AssignValues(const TParams& other)
{
    // Counts unnamed parameters in this list, so the k-th one takes the k-th unnamed value of the
    // other list.
    int unnamed = 0;
    for (auto& p : FItems) {
        if (p.Name().isEmpty()) {
            if (const TParam* o = const_cast<TParams&>(other).Unnamed(unnamed++))
                p = TParam(*o);
            continue;
        }
        if (const TParam* o = other.FindParam(p.Name()))
            p = TParam(*o);
    }
}

TParam* TParams::Unnamed(int k)
{
    for (auto& p : FItems)
        if (p.Name().isEmpty() && k-- == 0)
            return &p;
    return nullptr;
}

int TParams::UnnamedCount() const
{
    int n = 0;
    for (const auto& p : FItems)
        n += p.Name().isEmpty() ? 1 : 0;
    return n;
}

void TParams::ParseSQL(const QString& sql)
{
    // The previous list is copied before clearing so its values can be carried over afterwards.
    TParams old = *this;
    FItems.clear();
    for (const QString& n : NamesInSQL(sql))
        CreateParam(n);
    for (int i = UnnamedInSQL(sql); i > 0; --i)
        FItems.append(TParam());
    AssignValues(old);
}

namespace {
// Moves `i` past a quoted name or literal ('…', "…", `…`, […]) or a comment (-- to the end
// of the line, /* … */) that starts at `i`; false, with `i` unchanged, when none starts there.
bool SkipQuotedOrComment(const QString& sql, int& i)
{
    const int n = int(sql.size());
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        ++i;
        while (i < n) {
            if (sql[i] == close) {
                // Inside quotes, a doubled closing character is an escape and scanning goes on;
                // brackets have no such escape. Unclosed quotes run to the end of the text.
                if (close != QLatin1Char(']') && i + 1 < n && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        ++i;
        return true;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        // The newline itself is left for the caller to scan.
        while (i < n && sql[i] != QLatin1Char('\n'))
            ++i;
        return true;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
        // An unclosed block comment swallows the rest of the text.
        i = end < 0 ? n : end + 2;
        return true;
    }
    return false;
}
} // namespace

int TParams::UnnamedInSQL(const QString& sql)
{
    int count = 0;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (SkipQuotedOrComment(sql, i))
            continue;
        // A "?" followed by a digit is the numbered form and is not counted.
        if (c == QLatin1Char('?') && !(i + 1 < n && sql[i + 1].isDigit()))
            ++count;
        ++i;
    }
    return count;
}

QStringList TParams::NamesInSQL(const QString& sql)
{
    QStringList names;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (SkipQuotedOrComment(sql, i))
            continue;
        // A colon counts only when followed by a letter or underscore and not preceded by another
        // colon, so in "x::int" neither colon starts a name.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))
            && (i == 0 || sql[i - 1] != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            // Duplicates are matched without regard to case, and the first spelling is kept.
            for (const QString& s : names)
                seen = seen || s.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
            i = j;
            continue;
        }
        ++i;
    }
    return names;
}
