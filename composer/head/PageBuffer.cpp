/*
 * Keeps a page's bytes with a line view and a character view. Loading stores the bytes, notes
 * their first line break and marks the lines pending; each reader calls Split first, so the bytes
 * are cut into lines only on first use. The character view is rebuilt from the lines through
 * Text() on each call, and ReplaceSel edits that text and splits it back.
 */
#include "composer/head/PageBuffer.h"
#include "composer/head/HeadText.h"
#include "platform/Exception.h"

#include <QFile>

using namespace HeadText;

void TPageBuffer::Split() const
{
    if (!FPending) return;
    FLines = SplitLines(FOriginal);
    FPending = false;
}

const QByteArray& TPageBuffer::Get(int index) const
{
    Split();
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FLines[index];
}

void TPageBuffer::Put(int index, const QByteArray& line)
{
    // Called for its bounds check only: it splits pending bytes and throws outside [0, Count()).
    Get(index);
    const auto parts = SplitLines(line);
    // A line with breaks is removed and reinserted as several lines; an empty `line` splits into
    // no parts, also goes this way and ends as one empty line.
    if (parts.size() == 1) { FLines[index] = parts[0]; return; }
    FLines.removeAt(index);
    Insert(index, line);
}

void TPageBuffer::Insert(int index, const QByteArray& text)
{
    Split();
    // Unlike Get, index == Count() is allowed and appends after the last line.
    if (index < 0 || index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    auto parts = SplitLines(text);
    if (parts.isEmpty()) parts.append(QByteArray());
    for (qsizetype k = 0; k < parts.size(); ++k)
        FLines.insert(index + k, parts[k]);
}

void TPageBuffer::Delete(int index)
{
    Get(index);
    FLines.removeAt(index);
}

int TPageBuffer::IndexOf(const QByteArray& text, int from) const
{
    Split();
    for (int i = std::max(0, from); i < Count(); ++i)
        if (EqualsCI(FLines[i], text)) return i;
    return -1;
}

QList<QByteArray> TPageBuffer::SplitLines(const QByteArray& text)
{
    // Example: "a\r\nb\rc\n" gives "a", "b", "c"; the trailing LF adds no empty line, since only a
    // non-empty rest is appended after the loop.
    QList<QByteArray> out;
    const char* p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\n' || p[i] == '\r') {
            out.append(QByteArray(p + start, i - start));
            if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) out.append(QByteArray(p + start, n - start));
    return out;
}

QByteArray TPageBuffer::Text() const
{
    Split();
    qsizetype total = 0;
    for (const auto& l : FLines) total += l.size() + 1;
    QByteArray out;
    out.reserve(total);
    for (const auto& l : FLines) { out += l; out += '\n'; }
    return out;
}

void TPageBuffer::SetText(const QByteArray& text)
{
    FLines = SplitLines(text);
    FPending = false;
}

QByteArray TPageBuffer::JoinedBytes() const
{
    Split();
    qsizetype total = 0;
    for (const auto& l : FLines) total += l.size() + LineBreak.size();
    QByteArray out;
    out.reserve(total);
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        if (i) out += LineBreak;
        out += FLines[i];
    }
    return out;
}

QByteArray TPageBuffer::DetectLineBreak(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') return "\n";
        // Only the first break decides; a CR counts as CR LF only when an LF follows it directly.
        if (bytes[i] == '\r') return (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? QByteArray("\r\n") : QByteArray("\r");
    }
    return "\n";
}

qsizetype TPageBuffer::FindText(const QByteArray& what, qsizetype start, qsizetype length) const
{
    // Positions are into Text(), where every break is LF; with a 10-byte text, start 4 and length
    // 20 search up to 10.
    const QByteArray t = Text();
    qsizetype to = start + length;
    if (length < 0 || to > t.size()) to = t.size();
    return FindCI(t, what, start, to);
}

void TPageBuffer::SetSelection(qsizetype start, qsizetype length)
{
    FSelStart = std::max<qsizetype>(0, start);
    FSelLength = std::max<qsizetype>(0, length);
}

QByteArray TPageBuffer::SelText() const { return Text().mid(FSelStart, FSelLength); }

void TPageBuffer::ReplaceSel(const QByteArray& text)
{
    QByteArray t = Text();
    // With a 10-byte text, start 12 and length 5 give start 10 and len 0, so `text` is appended at
    // the end.
    const qsizetype start = std::min(FSelStart, t.size());
    const qsizetype len = std::min(FSelLength, t.size() - start);
    t.replace(start, len, text);
    SetText(t);
    FSelStart = start + text.size();
    FSelLength = 0;
}

void TPageBuffer::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, f.errorString()));
    LoadFromBytes(bytes);
}

void TPageBuffer::LoadFromBytes(const QByteArray& bytes)
{
    // The lines are cut from FOriginal on first use.
    FOriginal = bytes;
    LineBreak = DetectLineBreak(bytes);
    FLines.clear();
    FPending = true;
    FSelStart = FSelLength = 0;
}
