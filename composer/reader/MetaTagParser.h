#pragma once
// One META tag split into its parts: the kind ("name" or "http-equiv", as written), the
// name and the content. Attributes may stand in any order; values may be double-quoted,
// single-quoted or unquoted; a trailing "/" is allowed; other attributes are passed over.
#include <QList>
#include <QString>

// One attribute of a tag: its name as written, its value as written (with quotes) and its
// value without quotes (entities not decoded).
struct TTagAttribute {
    QString Name, Raw, Value;
};
// The attributes of the first `<tagName ...>` tag in `line`; false when there is none.
bool ParseTagAttributes(const QString& line, const QString& tagName, QList<TTagAttribute>& attrs);
// The first attribute of that name (letter case ignored), or null.
const TTagAttribute* FindAttribute(const QList<TTagAttribute>& attrs, const char* name);

// Raises EInvalidMetaTag "not valid meta tag" when the line holds no META tag with a name
// (or http-equiv) and a content. With `strip` the values lose their quotes, their standard
// entities are decoded and they are trimmed; without it they are returned as written.
void ParseMetaTag(const QString& line, QString& kind, bool strip, QString& content, QString& name);

// Decodes the named entities of HTML (&quot; &amp; &lt; &gt; &eacute; &nbsp; ...), &apos;
// and numeric references (&#NN; &#xNN;); any other "&" text is kept as it stands.
QString DecodeEntities(const QString& text);
// True when a reference DecodeEntities decodes starts at `at`.
bool StartsReference(const QString& text, qsizetype at);
// The inverse for written values: '"', '<', '>' and '&' become entities, line breaks one
// blank. So a value always reads back as written, and the tag stays well-formed XML.
QString EscapeValue(const QString& text);
