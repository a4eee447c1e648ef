/*
 * Reads and rewrites the TAB-separated lines of the grid's Selected list. StrToInt converts width
 * text by the platform's integer rules.
 */
#include "controls/grid/SelectedLines.h"
#include "platform/Exception.h"
#include "platform/StringList.h"

TSelectedLine TSelectedLine::Parse(const QString& line)
{
    TSelectedLine l;
    // Empty items are kept, so "Name\t\tTitle" gives three items with an empty width, which makes
    // WidthChars throw.
    l.Items = line.split(QLatin1Char('\t'));
    return l;
}

int TSelectedLine::WidthChars() const { return StrToInt(Items.value(1)); }

QString TSelectedLine::WithWidth(int chars) const
{
    QStringList out{FieldName(), QString::number(chars)};
    if (HasTitle())
        out << Items[2];
    if (Items.size() > 3)
        out << Items[3];
    return out.join(QLatin1Char('\t'));
}

int StrToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok || text.trimmed().isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}
