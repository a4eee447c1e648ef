/*
 * Decides with a light tokeniser whether a SELECT reads only plain columns of a single table, and
 * finds where its FROM keyword starts. Tokenise skips blanks and comments and yields words
 * (upper-cased), quoted identifiers and string literals (unquoted), numbers and single punctuation
 * characters, each with the offset just past it in the source. AnalyseSelect walks those tokens
 * through three stages: the select list, the table with optional schema and alias, and the rest of
 * the statement. It returns a result with Ok false at the first token it does not accept, and sets
 * Ok, Table and Schema only after the whole text passes.
 */
#include "platform/db/SqlAnalysis.h"

#include <QStringList>
#include <vector>

namespace {
enum TokKind { tkWord, tkQuoted, tkString, tkNumber, tkPunct };
struct Tok {
    TokKind Kind;
    QString Text;   // words upper-cased; quoted identifiers unquoted
    // Offset one past the token's last character in the source, or past the closing quote for
    // quoted tokens.
    int End;
};

std::vector<Tok> Tokenise(const QString& s)
{
    std::vector<Tok> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        // A line comment runs up to the newline, which the next pass skips as a blank.
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // A block comment with no end swallows the rest of the text.
            const int e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[') || c == QLatin1Char('\'')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString text;
            int j = i + 1;
            while (j < n) {
                if (s[j] == close) {
                    // A doubled closing character stands for one, e.g. 'it''s' gives it's; a "]"
                    // ends a bracketed name at once.
                    if (close != QLatin1Char(']') && j + 1 < n && s[j + 1] == close) { text += close; j += 2; continue; }
                    break;
                }
                text += s[j++];
            }
            // Single quotes make a string literal; double quotes, backticks and brackets make a
            // quoted identifier.
            out.push_back({c == QLatin1Char('\'') ? tkString : tkQuoted, text, j + 1});
            i = j + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            // A word starts with a letter or underscore and may then also hold digits and '$'.
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('$'))) ++j;
            out.push_back({tkWord, s.mid(i, j - i).toUpper(), j});
            i = j;
            continue;
        }
        if (c.isDigit()) {
            // A number absorbs letters and dots, so "1.5e3" is one token, while "1e-3" splits at
            // the '-'.
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('.'))) ++j;
            out.push_back({tkNumber, s.mid(i, j - i), j});
            i = j;
            continue;
        }
        // Any other character is a one-character token, so "<=" gives "<" and "=".
        out.push_back({tkPunct, QString(c), i + 1});
        ++i;
    }
    return out;
}

// The clauses that may directly follow the table (and its alias).
bool IsClauseWord(const Tok& t)
{
    static const QStringList words{QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT")};
    return t.Kind == tkWord && words.contains(t.Text);
}

// Words that cannot be a table name or alias, since they start or join another clause.
bool IsReserved(const QString& w)
{
    static const QStringList words{QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
                                   QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("UNION"),
                                   QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("INNER"),
                                   QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("OUTER"),
                                   QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("WINDOW"),
                                   QStringLiteral("ON"), QStringLiteral("USING"), QStringLiteral("INDEXED"),
                                   QStringLiteral("NOT"), QStringLiteral("RIGHT"), QStringLiteral("FULL")};
    return words.contains(w);
}
}

TSingleTableSelect AnalyseSelect(const QString& sql)
{
    TSingleTableSelect r;
    const auto toks = Tokenise(sql);
    size_t i = 0;
    if (toks.empty() || toks[0].Kind != tkWord || toks[0].Text != QLatin1String("SELECT"))
        return r;
    i = 1;
    // DISTINCT and ALL are refused outright.
    if (i < toks.size() && toks[i].Kind == tkWord && (toks[i].Text == QLatin1String("DISTINCT") || toks[i].Text == QLatin1String("ALL")))
        return r;
    // Select list: plain columns only.
    bool sawFrom = false;
    for (; i < toks.size(); ++i) {
        const Tok& t = toks[i];
        // Word tokens keep their length, so End minus 4 is where FROM starts: in "SELECT a FROM
        // t", FROM ends at 13 and FromStart is 9.
        if (t.Kind == tkWord && t.Text == QLatin1String("FROM")) { sawFrom = true; r.FromStart = t.End - int(t.Text.size()); ++i; break; }
        // Literals in the select list are refused.
        if (t.Kind == tkString || t.Kind == tkNumber)
            return r;
        // Any punctuation other than "*", "." and "," ends the check, so "a+b" or "f(x)" is
        // refused.
        if (t.Kind == tkPunct && t.Text != QLatin1String("*") && t.Text != QLatin1String(".") && t.Text != QLatin1String(","))
            return r;
    }
    if (!sawFrom || i >= toks.size())
        return r;
    // One table, maybe schema-qualified, maybe with an alias.
    if (toks[i].Kind != tkWord && toks[i].Kind != tkQuoted)
        return r;
    if (toks[i].Kind == tkWord && IsReserved(toks[i].Text))
        return r;
    // A bare table name is read back from the source, since the token holds it upper-cased:
    // "Orders" stays "Orders".
    QString table = toks[i].Kind == tkWord ? sql.mid(toks[i].End - toks[i].Text.size(), toks[i].Text.size()) : toks[i].Text;
    ++i;
    // For "main.t" the first name becomes the schema and the second the table.
    if (i + 1 < toks.size() && toks[i].Kind == tkPunct && toks[i].Text == QLatin1String(".")
        && (toks[i + 1].Kind == tkWord || toks[i + 1].Kind == tkQuoted)) {
        r.Schema = table;
        const Tok& t = toks[i + 1];
        table = t.Kind == tkWord ? sql.mid(t.End - t.Text.size(), t.Text.size()) : t.Text;
        i += 2;
    }
    if (i < toks.size() && toks[i].Kind == tkWord && toks[i].Text == QLatin1String("AS"))
        ++i;
    // An alias may be quoted or any non-reserved word, e.g. the x in "FROM t x WHERE".
    if (i < toks.size() && (toks[i].Kind == tkQuoted || (toks[i].Kind == tkWord && !IsReserved(toks[i].Text))))
        ++i;   // alias
    // After the table only WHERE, ORDER, LIMIT, ";" or the end may follow; a comma or JOIN means
    // more than one table.
    if (i < toks.size() && !IsClauseWord(toks[i]) && !(toks[i].Kind == tkPunct && toks[i].Text == QLatin1String(";")))
        return r;
    // The rest must not group or combine results.
    int depth = 0;
    // Depth counts parentheses so that grouping or compound words inside a subquery are allowed.
    for (; i < toks.size(); ++i) {
        const Tok& t = toks[i];
        if (t.Kind == tkPunct && t.Text == QLatin1String("(")) ++depth;
        if (t.Kind == tkPunct && t.Text == QLatin1String(")")) --depth;
        if (depth == 0 && t.Kind == tkWord
            && (t.Text == QLatin1String("GROUP") || t.Text == QLatin1String("HAVING") || t.Text == QLatin1String("UNION")
                || t.Text == QLatin1String("INTERSECT") || t.Text == QLatin1String("EXCEPT") || t.Text == QLatin1String("WINDOW")))
            return r;
        // Comments were already dropped, so a top-level ";" must be the last token.
        if (depth == 0 && t.Kind == tkPunct && t.Text == QLatin1String(";")) {
            // Only blanks may follow.
            if (i + 1 != toks.size())
                return r;
        }
    }
    // Table holds only the table part; a given schema stays in Schema.
    r.Ok = true;
    r.Table = table;
    return r;
}
