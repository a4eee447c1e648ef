#pragma once
// The page buffer: a page's text as bytes, with a line view and a character view of the same
// text. Lines hold no line-break characters; setting the text splits it at CR LF, lone CR and
// lone LF, and a trailing line break adds no empty line (the rule of a string list). The
// character view writes every line break as LF. The page's own line break (the first one in
// its bytes, LF when it has none) is kept for writing the lines back.
#include <QByteArray>
#include <QList>
#include <QString>

class TPageBuffer {
public:
    // Line view.
    int Count() const { Split(); return int(FLines.size()); }
    const QByteArray& Get(int index) const;
    void Put(int index, const QByteArray& line);
    // Inserts `text` at `index`; a text holding line breaks becomes several lines.
    void Insert(int index, const QByteArray& text);
    void Delete(int index);
    void Clear() { FLines.clear(); FPending = false; }
    // Index of the first line equal to `text` ignoring ASCII letter case (no trimming), or -1.
    int IndexOf(const QByteArray& text, int from = 0) const;
    const QList<QByteArray>& Lines() const { Split(); return FLines; }
    void SetLines(QList<QByteArray> lines) { FLines = std::move(lines); FPending = false; }

    // The whole text, every line followed by LF, and its inverse.
    QByteArray Text() const;
    void SetText(const QByteArray& text);

    // Character view over Text(): case-insensitive search within [start, start + length)
    // (a range past the end stops at the end); returns the position or -1.
    qsizetype FindText(const QByteArray& what, qsizetype start, qsizetype length) const;
    void SetSelection(qsizetype start, qsizetype length);
    qsizetype SelStart() const { return FSelStart; }
    QByteArray SelText() const;
    // Replaces the selection (the text may hold line breaks); the caret goes after it.
    void ReplaceSel(const QByteArray& text);

    // The page's own line break ("\r\n", "\n" or "\r").
    QByteArray LineBreak = "\n";
    static QByteArray DetectLineBreak(const QByteArray& bytes);
    // The lines joined with LineBreak, without a break after the last line.
    QByteArray JoinedBytes() const;

    // Loads a file's bytes as the text (keeping them in Original()); throws EInOutError.
    void LoadFromFile(const QString& path);
    void LoadFromBytes(const QByteArray& bytes);
    const QByteArray& Original() const { return FOriginal; }

    static QList<QByteArray> SplitLines(const QByteArray& text);

private:
    // Loading keeps the bytes and splits them into lines only when the lines are asked for
    // (the head section is usually cut out first, and a page's body can be large).
    void Split() const;
    mutable QList<QByteArray> FLines;
    mutable bool FPending = false;
    QByteArray FOriginal;
    qsizetype FSelStart = 0;
    qsizetype FSelLength = 0;
};
