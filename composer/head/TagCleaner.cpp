#include "composer/head/TagCleaner.h"
#include "composer/head/HeadText.h"

using namespace HeadText;

namespace TagCleaner {

namespace {
// A "<" that begins a start tag, an end tag, a comment or a declaration.
bool StartsTag(const QByteArray& in, qsizetype i)
{
    if (i + 1 >= in.size()) return false;
    const char c = Lower(in[i + 1]);
    return (c >= 'a' && c <= 'z') || c == '/' || c == '!';
}
bool EndsWithCI(const QByteArray& text, const char* suffix)
{
    const qsizetype n = qstrlen(suffix);
    return text.size() >= n && StartsWithCI(text, QByteArray::fromRawData(suffix, n), text.size() - n);
}
void ChopBlanks(QByteArray& out)
{
    qsizetype n = out.size();
    while (n > 0 && out[n - 1] == ' ') --n;
    out.truncate(n);
}
}

QList<QByteArray> CleanJoined(const QByteArray& in)
{
    QList<QByteArray> lines;
    QByteArray out;
    out.reserve(in.size() + 16);
    bool inTag = false;
    bool afterEquals = false;
    qsizetype tagStart = -1; // where the tag being read starts in `out`
    bool inTitle = false;    // after a title start tag, before its end tag
    char quote = 0;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = in[i];
        if (quote) {
            out += c;
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '<') {
            ChopBlanks(out);
            // A tag after a tag, or a start tag after text, starts a line of its own (a title's
            // text keeps what follows it up to its end tag: an unclosed title swallows it).
            if (inTitle && StartsWithCI(in, "</title", i)) inTitle = false;
            if (!out.isEmpty() && (out.back() == '>' || (!inTag && !inTitle && StartsTag(in, i) && in[i + 1] != '/'))) {
                lines.append(out);
                out.clear();
            }
            tagStart = out.size();
            out += c;
            inTag = true;
            afterEquals = false;
            continue;
        }
        if (c == '>') {
            out += c;
            // Text after a tag goes to a line of its own, so that replacing the tag's line
            // never takes the text with it (the title keeps its text).
            if (inTag && tagStart >= 0 && IsTagAt(out, tagStart, "title")) {
                inTitle = true;
            } else if (inTag && tagStart >= 0 && !inTitle) {
                qsizetype j = i + 1;
                while (j < n && in[j] == ' ') ++j;
                if (j < n && in[j] != '<') {
                    lines.append(out);
                    out.clear();
                    i = j - 1;
                }
            }
            inTag = false;
            afterEquals = false;
            continue;
        }
        if (inTag) {
            if (c == '=') {
                ChopBlanks(out);
                out += c;
                while (i + 1 < n && in[i + 1] == ' ') ++i;
                afterEquals = true;
                continue;
            }
            if ((c == '"' || c == '\'') && afterEquals && in.indexOf(c, i + 1) >= 0) {
                quote = c;
                out += c;
                afterEquals = false;
                continue;
            }
            if (c == ' ' && (EndsWithCI(out, "<meta ") || EndsWithCI(out, "<link "))) continue;
            afterEquals = false;
        }
        out += c;
    }
    if (!out.isEmpty()) lines.append(out);
    return lines;
}

}
