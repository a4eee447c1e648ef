/*
 * Stores the three operator words trimmed and warns when two of them coincide. It also splits a
 * filter value into tokens, and then into alternatives around the operator word found among those
 * tokens. ValueTokens feeds FindOperator, NextValuePart and ValueParts, and each of them tokenises
 * the value again. PartOf holds the splitting step that NextValuePart and ValueParts share.
 * PadToSize stands apart from the rest.
 */
#include "controls/filter/FieldOperators.h"

#include "data/StringHelpers.h"
#include "platform/Services.h"

namespace {
QString TrimmedWord(const QString& Value)
{
    QString s = Value;
    TrimBlanksAndTabs(s);
    return s;
}

bool SameWord(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }
} // namespace

void TdaFieldOperators::SetOrChar(const QString& Value)
{
    FOrChar = TrimmedWord(Value);
    CheckUnique();
}

void TdaFieldOperators::SetAndChar(const QString& Value)
{
    FAndChar = TrimmedWord(Value);
    CheckUnique();
}

void TdaFieldOperators::SetNullChar(const QString& Value)
{
    FNullChar = TrimmedWord(Value);
    CheckUnique();
}

void TdaFieldOperators::CheckUnique() const
{
    // The comparison ignores case, so "Or" and "or" count as the same word; two empty words also
    // compare equal and bring the warning.
    if (SameWord(FOrChar, FAndChar) || SameWord(FOrChar, FNullChar) || SameWord(FAndChar, FNullChar))
        Services().MessageDlg(QStringLiteral("Operators do not have a unique value."), TMsgDlgType::mtWarning, mbOK);
}

QStringList ValueTokens(const QString& Value, const TdaFieldOperators& Operators)
{
    // Only one-character operator words become delimiters; longer words are found later by
    // comparing whole tokens.
    TCharSet delimiters;
    if (Operators.OrChar().size() == 1)
        delimiters.Include(Operators.OrChar()[0]);
    if (Operators.AndChar().size() == 1)
        delimiters.Include(Operators.AndChar()[0]);
    QStringList tokens;
    const int length = int(Value.size());
    // Positions are 1-based (see Value.mid(before - 1) below), so scanning starts at 1 and the
    // loop ends once pos passes length.
    int pos = 1;
    while (pos >= 1 && pos <= length) {
        const int before = pos;
        QString token;
        ScanNextToken(Value, pos, sntSkipBlanks | sntQuotedString | sntStripQuotes, delimiters, token);
        // Stops without adding a token when the scan reached the end, produced nothing, and the
        // text it scanned was blank. For example, "a " yields only "a", not "a" and "".
        if (pos > length && token.isEmpty() && (before > length || Value.mid(before - 1).trimmed().isEmpty()))
            break;   // only blanks were left
        tokens << token;
        if (pos <= before)
            ++pos;   // never stand still
    }
    return tokens;
}

TdaValueOperator FindOperator(const QString& Value, const TdaFieldOperators& Operators)
{
    TdaValueOperator result;
    const QStringList tokens = ValueTokens(Value, Operators);
    // Starts at index 1, so in "or smith or jones" the leading "or" is data and the second one is
    // the operator.
    for (int i = 1; i < tokens.size(); ++i) {
        // OrChar is tested before AndChar at each token, so the earliest operator word wins, and
        // OrChar wins when both words are the same.
        if (!Operators.OrChar().isEmpty() && SameWord(tokens[i], Operators.OrChar())) {
            result.Operator = Operators.OrChar();
            result.FoundOr = true;
            break;
        }
        if (!Operators.AndChar().isEmpty() && SameWord(tokens[i], Operators.AndChar())) {
            result.Operator = Operators.AndChar();
            result.FoundAnd = true;
            break;
        }
    }
    return result;
}

namespace {
// Collects tokens from Pos up to, but not including, the next operator word. Example with tokens
// smith, or, jones and Operator "or": from Pos 0 it collects "smith", stops at index 1 and sets
// Pos to 2. From Pos 2 it collects "jones" and sets Pos to -1.
QString PartOf(const QStringList& tokens, const QString& Operator, int& Pos)
{
    QStringList words;
    int i = Pos;
    while (i < tokens.size()) {
        if (!Operator.isEmpty() && i > Pos && SameWord(tokens[i], Operator))
            break;
        // An operator word at the start of a later part is the separator itself.
        if (!Operator.isEmpty() && i == Pos && Pos > 0 && SameWord(tokens[i], Operator)) {
            ++i;
            continue;
        }
        words << tokens[i];
        ++i;
    }
    // Pos skips the operator token that stopped the loop; running off the end gives -1.
    Pos = i < tokens.size() ? i + 1 : -1;
    return words.join(QLatin1Char(' '));
}
} // namespace

QString NextValuePart(const QString& Value, const TdaFieldOperators& Operators, const QString& Operator, int& Pos)
{
    const QStringList tokens = ValueTokens(Value, Operators);
    // An out-of-range Pos, including the -1 left by the last part, ends the walk with an empty
    // part.
    if (Pos < 0 || Pos >= tokens.size()) {
        Pos = -1;
        return QString();
    }
    return PartOf(tokens, Operator, Pos);
}

QStringList ValueParts(const QString& Value, const TdaFieldOperators& Operators, QString* Operator)
{
    const TdaValueOperator op = FindOperator(Value, Operators);
    if (Operator)
        *Operator = op.Operator;
    const QStringList tokens = ValueTokens(Value, Operators);
    // Empty alternatives (a value ending with the operator word) stand for nothing.
    QStringList parts;
    int pos = 0;
    // Calls PartOf until Pos becomes -1; with no operator word, every token joins a single part.
    while (pos >= 0 && pos < tokens.size()) {
        const QString part = PartOf(tokens, op.Operator, pos);
        if (!part.trimmed().isEmpty())
            parts << part;
    }
    // A blank value still yields one empty part, so callers always get at least one alternative.
    if (parts.isEmpty())
        parts << QString();
    return parts;
}

QString PadToSize(int Size, const QString& Value, quint16 PadChar)
{
    // Sizes are counted in UTF-16 code units, as QString counts them.
    if (PadChar == 0 || Value.size() >= Size)
        return Value;
    return Value + QString(Size - Value.size(), QChar(PadChar));
}
