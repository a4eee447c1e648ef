#pragma once
// How the memo window reads a field into its text and writes the text back: a blob field
// (memo or binary) as lines (kept with CR LF between them, as memos are stored), any other
// field as its string value.
#include <QString>

class TField;

// The field's text for the memo (line breaks as "\n").
QString MemoTextOfField(const TField* Field);
// Why the field would refuse Text, or '' when it takes it: the dataset cannot be edited, the
// field is read-only or calculated, or the value does not fit (a string longer than the
// field, a number that is no number). Nothing is written.
QString MemoWriteBackError(const TField* Field, const QString& Text);
// Puts the dataset into editing and writes Text into the field.
void WriteMemoToField(TField* Field, const QString& Text);
