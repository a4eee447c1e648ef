#pragma once
// The grid's `Selected` list: one line per column, in column order, of
//   FieldName TAB Width TAB Title TAB ReadOnly
// Width is a whole number of characters; Title may hold "~" to break the title into lines;
// ReadOnly "T" makes the column read-only (anything else, or nothing, leaves it editable).
// A line may stop after any item.
#include <QString>
#include <QStringList>

class TStringList;

struct TSelectedLine {
    QStringList Items;   // the TAB-separated items

    static TSelectedLine Parse(const QString& line);
    QString FieldName() const { return Items.value(0); }
    bool HasTitle() const { return Items.size() >= 3; }
    // The width in characters; EConvertError when the item is not a whole number.
    int WidthChars() const;
    // The title painted in the title cell: the third item, empty when there is none.
    QString PaintedTitle() const { return Items.value(2); }
    // The title the column is measured by: the third item, or the field's label when the
    // line has none.
    QString MeasuredTitle(const QString& displayLabel) const { return HasTitle() ? Items.value(2) : displayLabel; }
    bool ReadOnly() const { return Items.value(3) == QLatin1String("T"); }
    // The line with a new width: FieldName TAB chars, then TAB Title when the line has a
    // title, then TAB and the fourth item when it has one; items after the fourth go.
    QString WithWidth(int chars) const;
};

// Text to whole number as the platform converts it: blanks around and a sign allowed;
// EConvertError "'x' is not a valid integer value" otherwise.
int StrToInt(const QString& text);
