/*
 * Scans SQL text left to right into tokens carrying their offsets and parenthesis depth, and
 * strips the quoting of a single token. The FROM reader and the WHERE splicer take their keywords,
 * names and cut points from these tokens.
 */
#include "controls/filter/SqlTokens.h"

QString TSqlToken::Unquoted() const
{
    if (!Quoted || Text.size() < 1)
        return Text;
    const QChar open = Text[0];
    // Bracketed names close with ']'; every other quote kind closes with its own character.
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    QString inner = Text.mid(1);
    // An unclosed quote keeps the rest of its text.
    if (inner.endsWith(close))
        inner.chop(1);
    // Doubled closing quotes stand for one, so "a""b" becomes a"b; bracketed names keep their text
    // as written.
    if (close != QLatin1Char(']'))
        inner.replace(QString(2, close), QString(close));
    return inner;
}

QList<TSqlToken> ScanSqlTokens(const QString& Sql)
{
    QList<TSqlToken> tokens;
    const int n = int(Sql.size());
    int depth = 0;
    int i = 0;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    while (i < n) {
        const QChar c = Sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && Sql[i + 1] == QLatin1Char('-')) {
            // A "--" comment runs to the newline, which the blank test then skips.
            while (i < n && Sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && Sql[i + 1] == QLatin1Char('*')) {
            const int end = int(Sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        TSqlToken t;
        t.Start = i;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (Sql[j] == close) {
                    // A doubled closing quote inside a quoted token is part of it, not its end;
                    // brackets have no such escape.
                    if (close != QLatin1Char(']') && j + 1 < n && Sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            // Without a closing quote j reaches n, and the token runs to the end of the text.
            t.End = j;
            t.Quoted = true;
        } else if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && isWordChar(Sql[j]))
                ++j;
            t.End = j;
        } else {
            // Any other character, such as ",", "?", "." or an operator sign, is a token of its
            // own.
            t.End = i + 1;
        }
        t.Text = Sql.mid(t.Start, t.End - t.Start);
        // A ")" gets the depth of its "(": depth drops before it is recorded, and rises only after
        // "(" is recorded. So "f(a)" gives f 0, ( 0, a 1, ) 0, and an unmatched ")" leaves depth
        // at 0.
        if (c == QLatin1Char(')') && depth > 0)
            --depth;
        t.Depth = depth;
        if (c == QLatin1Char('('))
            ++depth;
        tokens << t;
        i = t.End;
    }
    return tokens;
}
