#pragma once
// Answer tables: a copy of a dataset's rows in a table of its own file.
#include <QString>

class TDataSet;

// The folder of an alias's database ('' for an unknown alias).
QString GetAliasPath(const QString& Alias);
// The file an answer-table name stands for: ":Alias:Name" is Name in the alias's folder
// (one "/" between them); any other name is a path as it stands. '' for an empty name or
// an alias without a folder.
QString AnswerTablePath(const QString& AnswerName);
// Copies every row of DataSet into the answer table AnswerName (a file table, ".db" added
// when the name has no extension), replacing a table of that name. False for an empty
// name; "Invalid Alias in QBE" for an unknown alias; "Unable to create answer table
// <name>" when the copy fails.
bool PrepareQBEAnswer(TDataSet* DataSet, const QString& AnswerName);
