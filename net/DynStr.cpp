/*
 * Thin byte-string wrapper plus two text helpers: splitting an RFC 822 style header line into name
 * and value, and joining lines with a separator and optional SMTP-style dot stuffing.
 */
#include "net/DynStr.h"

void DynStr::SetBytes(const char* data, int length)
{
    // A negative length makes the string empty.
    FData = QByteArray(data, length < 0 ? 0 : length);
}

void DynStr::Append(const char* data, int length)
{
    // A zero or negative length appends nothing.
    if (length > 0)
        FData.append(data, length);
}

QByteArray SplitHeader(DynStr& line)
{
    const QByteArray& b = line.Bytes();
    if (b.isEmpty())
        return {};
    // A first byte of space, tab or any control byte marks a continuation: the name becomes empty
    // and the value is everything after that byte.
    if (static_cast<unsigned char>(b[0]) <= 32) {
        const QByteArray value = b.mid(1);
        line.Clear();
        return value;
    }
    const int colon = int(b.indexOf(':'));
    // With no colon the line is left unchanged and the value is empty.
    if (colon < 0)
        return {};
    int start = colon + 1;
    // Only one space after the colon is skipped: "Subject:  Hi" gives value " Hi".
    if (start < b.size() && b[start] == ' ')
        ++start;
    // The value and name are copied before SetBytes, because b refers to the string's own bytes.
    const QByteArray value = b.mid(start);
    const QByteArray name = b.left(colon);
    line.SetBytes(name.constData(), int(name.size()));
    return value;
}

int JoinLines(DynStr& out, const QStringList& list, const QByteArray& separator, bool dotStuff)
{
    QList<QByteArray> lines;
    lines.reserve(list.size());
    qsizetype total = 0;
    for (const QString& s : list) {
        QByteArray l = s.toUtf8();
        if (dotStuff) {
            QByteArray stuffed;
            stuffed.reserve(l.size() + 8);
            // Dot stuffing: ".x" becomes "..x" and "a\n.b" becomes "a\n..b".
            if (l.startsWith('.'))
                stuffed += '.';
            for (qsizetype i = 0; i < l.size(); ++i) {
                if (l[i] == '.' && i > 0 && l[i - 1] == '\n')
                    stuffed += '.';
                stuffed += l[i];
            }
            l = std::move(stuffed);
        }
        total += l.size() + separator.size();
        lines.push_back(std::move(l));
    }
    QByteArray joined;
    joined.reserve(total);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        // Without dot stuffing the separator only goes between lines, so one line gets none; with
        // it, every line, even the last, ends with it.
        if (dotStuff || i + 1 < lines.size())
            joined += separator;
    }
    out.SetBytes(joined.constData(), int(joined.size()));
    // Always returns 0.
    return 0;
}
