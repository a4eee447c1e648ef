#pragma once
// The text of the settings file: "[Section]" headers and "name=value" lines. Keys are paths
// ("Wexa/Brevin/dview"): the first part is the section, the rest the name with '\' for '/'.
// Keys and values are escaped as Qt's INI settings format does (%XX and %UXXXX in keys;
// quotes, backslash escapes and a doubled leading '@' in values), so a file written by
// either can be read by the other. Keys without a section live in "[General]".
#include <QByteArray>
#include <QMap>
#include <QString>

namespace IniFile {
using TValues = QMap<QString, QString>;

// Every key of the text. Never fails: a line that is not a section or a key is passed over,
// the last of two equal keys wins.
TValues Parse(const QByteArray& text);
// The text of the values, sections in key order, LF line ends.
QByteArray Format(const TValues& values);

// The pieces, for tests.
QByteArray EscapedKey(const QString& key);
QString UnescapedKey(const QByteArray& key);
QByteArray EscapedValue(const QString& value);
QString UnescapedValue(const QByteArray& value);
}
