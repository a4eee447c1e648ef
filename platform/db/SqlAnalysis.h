#pragma once
// A small look at SELECT texts: whether a statement reads plain columns of one table (so
// its rows can carry their rowid and be written back), and where its SELECT keyword ends.
#include <QString>

struct TSingleTableSelect {
    bool Ok = false;
    QString Table;        // as written (unquoted), possibly "schema.table"
    QString Schema;       // empty when not given
    int SelectEnd = 0;    // offset just after the SELECT keyword
};

TSingleTableSelect AnalyseSelect(const QString& sql);
