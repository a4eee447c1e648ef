#pragma once
// A file opened in the HTML editor, as lines. Each line keeps its own bytes and its own line
// break (CR LF, LF or a lone CR), and the file its byte order mark. Saving writes every line
// the user did not change with exactly those bytes; changed and new lines are written in the
// file's charset, with the break of the line they replace (the file's first break for lines
// added). Lines are found again by comparing the editor's lines with the file's in order
// (the fewest lines changed), so moving the caret, adding or deleting lines elsewhere never
// touches a line's bytes.
//
// The characters shown are decoded per line by the file's charset: UTF-8 (valid UTF-8 with a
// byte order mark, a declared UTF-8 or none declared), ISO-8859-15, or Windows-1252 for
// everything else. Each of these maps a line's bytes to characters and back exactly, so a
// changed line keeps the bytes of what was not edited in it. Characters a Windows-1252 or
// ISO-8859-15 file cannot hold are written as numeric character references, and so is every
// character beyond ASCII in a plain ASCII page without a declared charset.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TEditedPage {
public:
    enum Charset { Utf8, Windows1252, Latin9, AsciiReferences };

    TEditedPage() = default;
    static TEditedPage FromBytes(const QByteArray& bytes);
    // A text that has no file (a log): lines end in LF, the last one too; saved as UTF-8.
    static TEditedPage FromText(const QString& text);

    // The lines to show (without line-break characters).
    const QStringList& Lines() const { return FTexts; }
    // The text to show: the lines joined with LF.
    QString Text() const { return FTexts.join(u'\n'); }
    Charset charset() const { return FCharset; }
    bool HasByteOrderMark() const { return !FBom.isEmpty(); }

    // The bytes to save for the editor's current lines.
    QByteArray Compose(const QStringList& lines) const;

private:
    QByteArray Encode(const QString& line) const;

    QStringList FTexts;
    QList<QByteArray> FBytes;   // each line's bytes, without its break
    QList<QByteArray> FBreaks;  // each line's break ("" for the last line)
    QByteArray FBom;
    QByteArray FBreak = "\n";   // the break of added lines
    bool FEndsWithBreak = false;
    Charset FCharset = Utf8;
};
