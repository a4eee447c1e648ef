#pragma once
// Puts a query filter's condition into an SQL text at token positions, cutting the text as
// written (letter case, quotes and line layout of the rest kept):
// - no clause after FROM: " WHERE cond" after the last token (before a closing ";" or a
//   trailing comment);
// - a first clause that is not WHERE (ORDER, GROUP, LIMIT...): "WHERE cond " right before
//   its keyword, wherever on a line it stands;
// - a WHERE: its condition, from the end of the WHERE token to the next clause keyword,
//   is parenthesised and joined with " AND cond", so an OR in it keeps its meaning.
// Clause keywords count only outside parentheses and after the statement's FROM.
#include <QString>

struct TWhereInsertion {
    QString Sql;
    // How many "?" of the original text stand before the inserted condition (the
    // condition's values bind after theirs).
    int PlaceholdersBefore = 0;
};

TWhereInsertion InsertWhereCondition(const QString& Sql, const QString& Condition);
// Whether Upper (an upper-cased word) ends the WHERE condition of a statement.
bool IsClauseKeyword(const QString& Upper);
