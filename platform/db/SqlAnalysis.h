#pragma once
// A small look at SELECT texts: whether a statement reads plain columns of one table (so
// its rows can carry their rowid and be written back), and where its select list lies.
#include <QString>

struct TSingleTableSelect {
    bool Ok = false;
    QString Table;        // as written (unquoted), possibly "schema.table"
    QString Schema;       // empty when not given
    int FromStart = 0;    // offset of the FROM keyword that ends the select list
};

TSingleTableSelect AnalyseSelect(const QString& sql);
