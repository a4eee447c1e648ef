#pragma once
// The words a filter value may hold: OrChar and AndChar join alternatives ("smith or
// jones"), NullChar asks for empty fields. FindOperator and NextValuePart take a value
// apart into its alternatives; PadToSize pads a range end.
#include <QString>
#include <QStringList>

class TdaFieldOperators {
public:
    QString OrChar() const { return FOrChar; }
    QString AndChar() const { return FAndChar; }
    QString NullChar() const { return FNullChar; }
    // Each setter stores the value without leading and trailing blanks and tabs; when two of
    // the three words are then equal ignoring case, a warning says so (the value stays).
    void SetOrChar(const QString& Value);
    void SetAndChar(const QString& Value);
    void SetNullChar(const QString& Value);

private:
    void CheckUnique() const;
    QString FOrChar = QStringLiteral("or");
    QString FAndChar = QStringLiteral("and");
    QString FNullChar = QStringLiteral("null");
};

struct TdaValueOperator {
    QString Operator;   // OrChar, AndChar or '' (no operator word)
    bool FoundOr = false;
    bool FoundAnd = false;
};

// The tokens of a value: blanks skipped, a double-quoted string one token without its
// quotes, and a one-character OrChar or AndChar a token of its own even without blanks.
QStringList ValueTokens(const QString& Value, const TdaFieldOperators& Operators);
// The first token from the second on that equals OrChar or AndChar (ignoring case) decides
// the operator; the first token never is one.
TdaValueOperator FindOperator(const QString& Value, const TdaFieldOperators& Operators);
// The tokens from Pos (0-based token index) up to the next token equal to Operator,
// joined by single blanks; Pos moves past that token, or becomes -1 at the end.
QString NextValuePart(const QString& Value, const TdaFieldOperators& Operators, const QString& Operator, int& Pos);
// Every alternative of Value, in order (one part when there is no operator word).
QStringList ValueParts(const QString& Value, const TdaFieldOperators& Operators, QString* Operator = nullptr);
// Value followed by PadChar up to Size characters; unchanged when already that long or
// when PadChar is 0.
QString PadToSize(int Size, const QString& Value, quint16 PadChar);
