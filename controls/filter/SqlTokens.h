#pragma once
// The tokens of an SQL text with their places in it, for the query filter: words (letters,
// digits, "_", "$"), quoted names and strings of every quote kind ('', "", [], ``), single
// other characters, with comments and blanks skipped. Each token knows how deep in
// parentheses it stands, so a subquery's clauses are told apart from the statement's own.
#include <QList>
#include <QString>

struct TSqlToken {
    QString Text;     // as written (quotes included)
    int Start = 0;    // 0-based offset in the SQL text
    int End = 0;      // offset just past the token
    int Depth = 0;    // parentheses open before it
    bool Quoted = false;
    // The token upper-cased, for keyword tests ('' for quoted tokens).
    QString Upper() const { return Quoted ? QString() : Text.toUpper(); }
    // A quoted token without its quotes (doubled quotes made single); a word as it is.
    QString Unquoted() const;
};

// An unclosed quote or comment runs to the end of the text.
QList<TSqlToken> ScanSqlTokens(const QString& Sql);
