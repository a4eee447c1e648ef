#pragma once
// A small reader of rich text (RTF) that keeps only the text: paragraphs become line
// breaks, \tab a TAB, \'hh a Windows-1252 character, \uN a Unicode character (skipping its
// \ucN fallback), and the font, colour and style tables, pictures, fields' instructions and
// every "\*" destination are left out. Malformed input (unbalanced braces, a cut escape)
// gives the text read so far; it never fails.
#include <QByteArray>
#include <QString>
#include <QStringView>

bool IsRichText(QStringView Text);          // begins with "{\rtf"
QString RtfToPlainText(QStringView Rtf);
// Bytes as stored in a blob: UTF-8 when valid, else Windows-1252.
QString RtfToPlainText(const QByteArray& Rtf);

// The plain text of Buffer when it holds rich text (the hidden-control step of the search
// and filter routines); other text comes back as it is.
QString RichTextToPlainText(const QByteArray& Buffer);
