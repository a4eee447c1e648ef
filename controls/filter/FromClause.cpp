/*
 * Finds the statement's own FROM, the first one at parenthesis depth 0, so a FROM inside a
 * subquery is passed over. From there it reads the table references joined by commas: a name,
 * optional dotted parts, optional AS and an alias.
 */
#include "controls/filter/FromClause.h"

#include "controls/filter/SqlTokens.h"
#include "controls/filter/WhereSplicer.h"

#include <QSet>

namespace {
// A quoted token is a name unless it is a single-quoted string literal. An unquoted one must start
// with a letter or "_", so numbers and punctuation end the list.
bool IsName(const TSqlToken& t)
{
    if (t.Quoted)
        return t.Text.front() != QLatin1Char('\'');
    return !t.Text.isEmpty() && (t.Text[0].isLetter() || t.Text[0] == QLatin1Char('_'));
}

// Join words and clause keywords are refused, so in "FROM A JOIN B" or "FROM A WHERE" the JOIN or
// WHERE is not taken as A's alias. A quoted token is an alias whatever it spells.
bool CanBeAlias(const TSqlToken& t)
{
    static const QSet<QString> reserved = {
        QStringLiteral("ON"),    QStringLiteral("USING"), QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("FULL"),  QStringLiteral("INNER"),   QStringLiteral("OUTER"),
        QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("INDEXED"), QStringLiteral("NOT"),
    };
    if (!IsName(t))
        return false;
    if (t.Quoted)
        return true;
    const QString u = t.Upper();
    return !reserved.contains(u) && !IsClauseKeyword(u);
}
} // namespace

QList<TFromTable> ParseFromTables(const QString& Sql)
{
    QList<TFromTable> tables;
    const QList<TSqlToken> tokens = ScanSqlTokens(Sql);
    int i = 0;
    while (i < tokens.size() && !(tokens[i].Depth == 0 && tokens[i].Upper() == QLatin1String("FROM")))
        ++i;
    if (i >= tokens.size())
        return tables;
    ++i;
    // Example: "FROM main.Orders o, Items WHERE" yields Orders with alias o, then Items with alias
    // Items.
    while (i < tokens.size() && IsName(tokens[i])) {
        TFromTable t;
        t.Table = tokens[i].Unquoted();
        ++i;
        while (i + 1 < tokens.size() && tokens[i].Text == QLatin1String(".") && IsName(tokens[i + 1])) {
            t.Table = tokens[i + 1].Unquoted();   // schema.table: the table
            i += 2;
        }
        if (i < tokens.size() && tokens[i].Upper() == QLatin1String("AS"))
            ++i;
        if (i < tokens.size() && CanBeAlias(tokens[i])) {
            t.Alias = tokens[i].Unquoted();
            ++i;
        }
        if (t.Alias.isEmpty())
            t.Alias = t.Table;
        tables << t;
        // A reference not followed by a comma ends the list, so "FROM A JOIN B" yields only A.
        if (i < tokens.size() && tokens[i].Text == QLatin1String(","))
            ++i;
        else
            break;
    }
    return tables;
}
