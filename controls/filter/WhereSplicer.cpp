/*
 * Splices a condition into a statement. InsertWhereCondition scans the text, finds the statement's
 * FROM and the first clause-ending token after it, and cuts the original text at that token's
 * offsets. The count of "?" before the cut lets the caller bind the condition's values after the
 * statement's own.
 */
#include "controls/filter/WhereSplicer.h"

#include "controls/filter/SqlTokens.h"

#include <QSet>

bool IsClauseKeyword(const QString& Upper)
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"), QStringLiteral("GROUP"),  QStringLiteral("HAVING"),    QStringLiteral("UNION"),
        QStringLiteral("PLAN"),  QStringLiteral("ORDER"),  QStringLiteral("FOR"),       QStringLiteral("LIMIT"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW"),
    };
    return words.contains(Upper);
}

namespace {
bool EndsClause(const TSqlToken& t)
{
    // Quoted tokens upper-case to '', so a quoted name spelled like a keyword never ends a clause.
    return t.Depth == 0 && (t.Text == QLatin1String(";") || IsClauseKeyword(t.Upper()));
}

int PlaceholdersBefore(const QList<TSqlToken>& tokens, int offset)
{
    int count = 0;
    // A "?" inside a quoted string is part of that token and is not counted.
    for (const TSqlToken& t : tokens)
        if (t.Start < offset && t.Text == QLatin1String("?"))
            ++count;
    return count;
}
} // namespace

TWhereInsertion InsertWhereCondition(const QString& Sql, const QString& Condition)
{
    TWhereInsertion out;
    out.Sql = Sql;
    const QList<TSqlToken> tokens = ScanSqlTokens(Sql);
    // A blank condition or an empty text leaves the SQL unchanged, with no placeholders before.
    if (Condition.trimmed().isEmpty() || tokens.isEmpty())
        return out;

    int from = 0;
    for (int i = 0; i < tokens.size(); ++i)
        if (tokens[i].Depth == 0 && tokens[i].Upper() == QLatin1String("FROM")) {
            // Without a depth-0 FROM, the search for a clause starts at the first token.
            from = i + 1;
            break;
        }
    int clause = -1;
    for (int i = from; i < tokens.size(); ++i)
        if (EndsClause(tokens[i])) {
            clause = i;
            break;
        }

    if (clause < 0) {
        // The condition goes right after the last token's end, so a trailing comment or blank
        // stays after it, and every "?" stands before it.
        const int at = tokens.last().End;
        out.Sql = Sql.left(at) + QStringLiteral(" WHERE ") + Condition + Sql.mid(at);
        out.PlaceholdersBefore = PlaceholdersBefore(tokens, at);
        return out;
    }
    if (tokens[clause].Upper() != QLatin1String("WHERE") || tokens[clause].Text == QLatin1String(";")) {
        const TSqlToken& k = tokens[clause];
        if (k.Text == QLatin1String(";")) {
            // Before ";" the condition follows the previous token directly, so "SELECT * FROM T;"
            // becomes "SELECT * FROM T WHERE cond;".
            const int at = clause > 0 ? tokens[clause - 1].End : k.Start;
            out.Sql = Sql.left(at) + QStringLiteral(" WHERE ") + Condition + Sql.mid(at);
            out.PlaceholdersBefore = PlaceholdersBefore(tokens, at);
            return out;
        }
        QString before = Sql.left(k.Start);
        if (!before.isEmpty() && !before.back().isSpace())
            before += QLatin1Char(' ');
        // Example: "SELECT * FROM T ORDER BY A" with "X = ?" gives "SELECT * FROM T WHERE X = ?
        // ORDER BY A".
        out.Sql = before + QStringLiteral("WHERE ") + Condition + QLatin1Char(' ') + Sql.mid(k.Start);
        out.PlaceholdersBefore = PlaceholdersBefore(tokens, k.Start);
        return out;
    }

    // An existing WHERE: its condition runs to the next clause keyword.
    const int whereEnd = tokens[clause].End;
    int next = -1;
    for (int i = clause + 1; i < tokens.size(); ++i)
        if (EndsClause(tokens[i])) {
            next = i;
            break;
        }
    const int last = (next < 0 ? int(tokens.size()) : next) - 1;
    // A WHERE followed directly by a clause keyword or the end has an empty condition, and condEnd
    // stays at the WHERE token's end.
    const int condEnd = last > clause ? tokens[last].End : whereEnd;
    const QString existing = Sql.mid(whereEnd, condEnd - whereEnd).trimmed();
    QString rest = Sql.mid(condEnd);
    if (!rest.isEmpty() && !rest.front().isSpace())
        rest.prepend(QLatin1Char(' '));
    // For example "WHERE A = 1 OR B = 2 ORDER BY C" becomes "WHERE (A = 1 OR B = 2) AND cond ORDER
    // BY C".
    const QString joined = existing.isEmpty() ? QLatin1Char(' ') + Condition
                                              : QStringLiteral(" (") + existing + QStringLiteral(") AND ") + Condition;
    out.Sql = Sql.left(whereEnd) + joined + rest;
    // The "?" of the existing condition stand before the new one, so they are counted.
    out.PlaceholdersBefore = PlaceholdersBefore(tokens, condEnd);
    return out;
}
