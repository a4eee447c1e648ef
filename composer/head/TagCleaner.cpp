#include "composer/head/TagCleaner.h"
#include "composer/head/HeadText.h"

using namespace HeadText;

namespace TagCleaner {

namespace {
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
            if (!out.isEmpty() && out.back() == '>') {
                lines.append(out);
                out.clear();
            }
            out += c;
            inTag = true;
            afterEquals = false;
            continue;
        }
        if (c == '>') {
            out += c;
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
