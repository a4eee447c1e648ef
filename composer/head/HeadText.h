#pragma once
// Byte-level helpers for page heads: tags are found case-insensitively in ASCII, so page
// bytes of any charset pass through untouched.
#include <QByteArray>
#include <QList>

namespace HeadText {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// First position >= from of `what` (ASCII case ignored) whose match ends at or before `to`
// (to < 0: end of text), or -1.
qsizetype FindCI(const QByteArray& text, const QByteArray& what, qsizetype from = 0, qsizetype to = -1);
bool ContainsCI(const QByteArray& text, const QByteArray& what);
bool EqualsCI(const QByteArray& a, const QByteArray& b);
bool StartsWithCI(const QByteArray& text, const QByteArray& prefix, qsizetype at = 0);

// True when a start or end tag named `name` ("head", "/head", "script") begins at `at`:
// "<" + name followed by whitespace, ">" or "/" (or the end of the text).
bool IsTagAt(const QByteArray& text, qsizetype at, const QByteArray& name);
// Position just after the ">" that ends the tag starting at `at` (quoted attribute values
// are skipped when they are closed), or -1 when the tag has no end before `to`.
qsizetype TagEnd(const QByteArray& text, qsizetype at, qsizetype to = -1);

// A comment, script, style, noscript or template element in a head: opaque to the
// normaliser (a noscript's tags only apply without scripts, and a template's content is not
// part of the page until a script uses it, so they must stay inside them).
struct TOpaque {
    enum Kind { Comment, Script, Style, NoScript, Template };
    Kind kind;
    qsizetype Start;  // position of its "<"
    qsizetype End;    // position after its last ">" (or `to` when unterminated)
    bool Terminated;
};
// The comments, script, style, noscript and template elements between `from` and `to`, in
// order.
QList<TOpaque> ScanOpaque(const QByteArray& text, qsizetype from, qsizetype to);
// The first position in [from, to) where a tag `name` begins outside every opaque range.
qsizetype FindTag(const QByteArray& text, const QList<TOpaque>& opaque, qsizetype from, qsizetype to,
                  const QByteArray& name);
bool InOpaque(const QList<TOpaque>& opaque, qsizetype pos);

// The first head end tag in [from, to): "</head" with blanks or line breaks allowed before
// its ">". Returns its position and sets `length` to its length through the ">", or -1.
qsizetype FindHeadEndTag(const QByteArray& text, qsizetype from = 0, qsizetype to = -1, qsizetype* length = nullptr);
// Where the page's body starts: the first "<body" tag, else the first "<frameset" tag, that
// is neither inside a comment, script, style, noscript or template element nor inside
// another tag's attribute value; -1 when there is none. Past a comment or element that is
// never closed (or a tag without its ">"), the tags are searched as plain text.
qsizetype FindBodyStart(const QByteArray& page);

}
